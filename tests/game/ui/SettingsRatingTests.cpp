// The settings screen and the rating popup on the shipped game scene.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiController.h"
#include "game/ui/WaitingCanvas.h"
#include "services/extras/ReviewService.h"
#include "tests/support/RunningGame.h"

namespace {

using namespace VantorTeam::Sdk::Services::Review;

// Stands in for the platform's opener: each address is kept in call order and success is reported,
// so a test can check which page would have opened without any browser starting.
class RecordingOpener final : public engine::UrlOpener {
public:
    bool Open(const std::string& url, std::string*) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// Runs the shipped game with its web opener replaced. Tests press buttons through their click
// events, let frames pass with game.Run, then read the screen, the stored data and the recorded
// addresses.
class SettingsRating : public ::testing::Test {
protected:
    // The start-up cover has to be passed before the tests use the screens. The store address is
    // set here so that the expected string in the tests does not depend on the shipped
    // configuration.
    void SetUp() override {
        game.PassStartUpCover();
        game.runtime->application()->urlOpener = &opener;
        game.runtime->application()->storePageUrl = "https://store.example/app?id=com.plushsniper.game";
    }
    // The application keeps a plain pointer to opener, and opener, declared after game, is
    // destroyed before it. Clearing the pointer here keeps the game's own shutdown from reaching a
    // dead object.
    void TearDown() override {
        if (game.runtime && game.runtime->application())
            game.runtime->application()->urlOpener = nullptr;
    }
    UiController& ui() { return *GameManager::Instance()->UiController(); }
    UISetting& setting() { return *ui().UISetting; }
    PopupRateGame& rate() { return *ui().PopupRateGame; }
    // Fires the click event directly, with no pointer or hit test, so a press arrives even when
    // something covers the button. A failed assertion leaves only this helper; the test itself
    // carries on.
    static void Press(const engine::Ref<engine::Button>& b) {
        ASSERT_TRUE(b);
        b->onClick.Invoke();
    }
    // A missing image counts as off, and only the object's own active flag is asked.
    static bool On(const engine::Ref<engine::Image>& i) { return i && i->gameObject().activeSelf(); }
    // Entry 1 of listSprStar is the filled picture. Each star whose sprite id equals it adds one,
    // so five stars with two filled give 2.
    int FilledStars() {
        int n = 0;
        for (auto& img : rate().listImgStar)
            n += img->sprite.id() == rate().listSprStar[1].id();
        return n;
    }

    RunningGame game;
    RecordingOpener opener;
};

TEST_F(SettingsRating, TheTopBarButtonOpensSettingsWithTimeStoppedAndBackResumes) {
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Press(ui().UiTop->btnSetting);
    EXPECT_TRUE(setting().IsShow());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Back leaves the controls page first, then the screen.
    Press(setting().btnControls);
    EXPECT_TRUE(setting().IsControlsShown());
    ui().OnBack();
    EXPECT_FALSE(setting().IsControlsShown());
    EXPECT_TRUE(setting().IsShow());
    ui().OnBack();
    EXPECT_FALSE(setting().IsShow());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// The getter is kept as a pointer to member, which lets one loop check music, sound and vibration
// alike. The loop relies on all three being on in a fresh profile.
TEST_F(SettingsRating, EachSwitchFlipsItsStoredValueAndImagesAndTwoFlipsRestoreThem) {
    PlayerDataManager& data = *GameFlowApi::CurrentData();
    ui().OpenSetting();
    struct Switch {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> on, off;
        bool (PlayerDataManager::*get)();
    };
    const Switch switches[] = {
        {setting().btnMusic, setting().btnMusicOn, setting().btnMusicOff,
         &PlayerDataManager::GetMusicSetting},
        {setting().btnSound, setting().btnSoundOn, setting().btnSoundOff,
         &PlayerDataManager::GetSoundSetting},
        {setting().vibrateBtn, setting().vibrateOnBtn, setting().vibrateOffBtn,
         &PlayerDataManager::GetVibrationSetting},
    };
    for (const Switch& s : switches) {
        ASSERT_TRUE((data.*s.get)());
        EXPECT_TRUE(On(s.on));
        EXPECT_FALSE(On(s.off));
        // The first press must change the stored value and both images together; the second must
        // bring them back, so the loop leaves every switch on.
        Press(s.button);
        EXPECT_FALSE((data.*s.get)());
        EXPECT_FALSE(On(s.on));
        EXPECT_TRUE(On(s.off));
        Press(s.button);
        EXPECT_TRUE((data.*s.get)());
        EXPECT_TRUE(On(s.on));
    }
    // Switched off elsewhere, the screen shows it when it opens again.
    data.SetMusicSetting(false);
    // The value was written straight to the data, not through the button, so the screen has to be
    // closed and opened again before its images are read.
    ui().OnBack();
    ui().OpenSetting();
    EXPECT_TRUE(On(setting().btnMusicOff));
    EXPECT_FALSE(On(setting().btnMusicOn));
}

TEST_F(SettingsRating, DesktopSettingsChangeOnScreenAndPersistInTheSettingsFile) {
    ui().OpenSetting();
    Press(setting().btnFullscreen);
    Press(setting().btnVsync);
    Press(setting().btnFocusPause);
    Press(setting().btnCapUp);   // 60 -> 90
    Press(setting().btnAimDown); // 1.00 -> 0.75
    // From 0.75, thirty steps of 0.25 would reach 8.25, so the text can read 4.00 only if the
    // value is clamped at the top.
    for (int i = 0; i < 30; ++i)
        Press(setting().btnAimUp); // held at the top
    EXPECT_EQ(setting().txtFullscreen->text, "全屏");
    EXPECT_EQ(setting().txtVsync->text, "关");
    EXPECT_EQ(setting().txtCap->text, "90");
    EXPECT_EQ(setting().txtAim->text, "4.00");

    const auto* app = game.runtime->application();
    // A separate SettingsFile reads the path again, so these checks see what reached the disk, not
    // what the running application holds. The test never asks for a save, so the presses
    // themselves must have written the file.
    auto saved = engine::SettingsFile(app->settingsPath).Load();
    EXPECT_FALSE(saved.damaged);
    EXPECT_TRUE(saved.settings.fullscreen);
    EXPECT_FALSE(saved.settings.vsync);
    EXPECT_FALSE(saved.settings.pauseOnFocusLoss);
    EXPECT_EQ(saved.settings.frameCap, 90);
    EXPECT_FLOAT_EQ(saved.settings.aimSensitivity, engine::DesktopSettings::kMaxAimSensitivity);
    // Ten presses are more than the way down from 90 needs; the surplus ones must leave the cap at
    // 30. This reads the live settings, not the file.
    for (int i = 0; i < 10; ++i)
        Press(setting().btnCapDown);
    EXPECT_EQ(engine::Application::Settings().frameCap, 30) << "the lowest offered cap";
}

TEST_F(SettingsRating, LosingFocusStopsTimeOnlyWhereTheSettingSaysSo) {
    engine::Engine& focus = engine::Engine::Current();
    focus.SetApplicationFocused(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    focus.SetApplicationFocused(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    // This is a copy: editing it changes nothing until ChangeSettings hands it back.
    auto settings = engine::Application::Settings();
    settings.pauseOnFocusLoss = false;
    engine::Application::ChangeSettings(settings);
    focus.SetApplicationFocused(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Focus is given back so that the next part starts from a focused application.
    focus.SetApplicationFocused(true);

    // A pause already in force outlives the focus coming back.
    settings.pauseOnFocusLoss = true;
    engine::Application::ChangeSettings(settings);
    // The settings screen stops time by itself. Regaining focus must therefore return to that 0,
    // not to a fixed 1.
    ui().OpenSetting();
    focus.SetApplicationFocused(false);
    focus.SetApplicationFocused(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(SettingsRating, TheRateButtonOpensTheStorePage) {
    ui().OpenSetting();
    Press(setting().btnRateUs);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], "https://store.example/app?id=com.plushsniper.game");
}

// The star list counts from zero, so listBtnStar[4] is the fifth star and listBtnStar[1] the
// second. Choosing one sets the whole row again, which is why going from five to two must empty
// three stars.
TEST_F(SettingsRating, StarsFillUpToTheChosenOneAndBelowFiveConfirmOnlyCloses) {
    ui().OpenRateGame();
    ASSERT_TRUE(rate().IsVisible());
    EXPECT_EQ(FilledStars(), 0);
    EXPECT_FALSE(rate().btnConfirm->gameObject().activeSelf());
    EXPECT_TRUE(rate().btnNoThanks->gameObject().activeSelf());
    Press(rate().listBtnStar[4]);
    EXPECT_EQ(FilledStars(), 5);
    Press(rate().listBtnStar[1]);
    EXPECT_EQ(FilledStars(), 2) << "a lower star after a higher one";
    EXPECT_TRUE(rate().btnConfirm->gameObject().activeSelf());
    EXPECT_FALSE(rate().btnNoThanks->gameObject().activeSelf());
    Press(rate().listBtnStar[3]);
    Press(rate().btnConfirm); // four stars
    EXPECT_FALSE(rate().IsVisible());
    // Ten frames give a wrongly started review routine time to open a page or raise the overlay
    // before both are ruled out.
    game.Run(10);
    EXPECT_TRUE(opener.opened.empty()) << "no review below five stars";
    EXPECT_FALSE(WaitingCanvas::Instance()->IsShow());
}

// The overlay must be up right after the confirm press, before any frame runs. Three frames later
// the page has been opened once and both overlay and popup are gone.
TEST_F(SettingsRating, FiveStarsOpenTheStorePageWhileTheWaitingOverlayBlocks) {
    ui().OpenRateGame();
    Press(rate().listBtnStar[4]);
    Press(rate().btnConfirm);
    EXPECT_TRUE(WaitingCanvas::Instance()->IsShow());
    game.Run(3);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], "https://store.example/app?id=com.plushsniper.game");
    EXPECT_FALSE(WaitingCanvas::Instance()->IsShow());
    EXPECT_FALSE(rate().IsVisible());
}

// A review service that never answers: the overlay gives up after 15 s, the popup waits on.
class SilentReview final : public ReviewService {
public:
    // The info is filled at once but the returned operation stays unfinished until the test sets
    // isDone, which holds the flow at its first step.
    std::shared_ptr<ReviewOperation> RequestReviewFlow(std::shared_ptr<ReviewInfo>& info) override {
        info = std::make_shared<ReviewInfo>();
        return request;
    }
    // Already finished when returned, so only the request step can delay the flow.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo&) override {
        auto done = std::make_shared<ReviewOperation>();
        done->isDone = true;
        return done;
    }
    // Shared with the caller, so the test can complete the very operation the popup is waiting on.
    std::shared_ptr<ReviewOperation> request = std::make_shared<ReviewOperation>();
};

TEST_F(SettingsRating, TheWaitingOverlayLastsAtMostFifteenSecondsAndThePopupWaitsForTheAnswer) {
    SilentReview silent;
    // The service is installed by pointer and silent lives on this test's stack, so the earlier
    // service is remembered here and put back before the test returns.
    ReviewService* installed = ReviewService::Current();
    ReviewService::Install(&silent);
    ui().OpenRateGame();
    Press(rate().listBtnStar[4]);
    Press(rate().btnConfirm);
    // 60 * 14 + 50 is 890 frames, 14.83 s at 60 a second; the 30 after them make 920, or 15.33 s.
    // The two checks thus bracket the 15 s limit closely.
    game.Run(60 * 14 + 50); // 14.8 s
    EXPECT_TRUE(WaitingCanvas::Instance()->IsShow());
    game.Run(30); // 15.3 s
    EXPECT_FALSE(WaitingCanvas::Instance()->IsShow());
    EXPECT_TRUE(rate().IsVisible()) << "the popup stays until the routine ends";
    // The overlay no longer covers the popup, so a second confirm is possible while the first flow
    // still waits; it must not begin another.
    Press(rate().btnConfirm);
    EXPECT_TRUE(rate().IsReviewing()) << "one review flow at a time";
    silent.request->isDone = true;
    game.Run(3);
    EXPECT_FALSE(rate().IsVisible());
    EXPECT_FALSE(rate().IsReviewing());
    ReviewService::Install(installed);
}

} // namespace
