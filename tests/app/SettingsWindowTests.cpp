// The settings screen and the rating popup as a player sees them in a window, and a window
// run ended by the desktop's signals.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/Prefs.h"
#include "tests/app/WindowFrame.h"
#include "tests/app/GameProcess.h"
#include "tests/engine/render/XvfbServer.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// Colours as red, green and blue from 0 to 255, matched against the pixels of a screenshot.
constexpr int kCream[] = {255, 245, 230};
constexpr int kGreen[] = {77, 184, 102};
constexpr int kGrey[] = {158, 153, 168};
constexpr int kStarEmpty[] = {228, 224, 236};
constexpr int kStarFilled[] = {255, 200, 61};

// The corners are fractions of the frame, not pixels. Taking the array by reference makes the
// compiler reject one that doesn't have exactly three values.
double Share(const Frame& f, double x0, double y0, double x1, double y1, const int (&rgb)[3]) {
    return f.Share(x0, y0, x1, y1, rgb[0], rgb[1], rgb[2]);
}

class SettingsWindow : public WindowApp {
protected:
    // Steps three frames after the click, since under automation the game advances on request and
    // a screenshot taken at once could show the old screen. The frames are stepped even when the
    // click was refused, and the caller has to check the result.
    bool Click(GameProcess& game, const std::string& path) {
        const bool ok = json::parse(game.Ask(json{{"cmd", "click"}, {"path", path}}.dump()))["ok"] == true;
        game.Ask(R"({"cmd":"step","frames":3})");
        return ok;
    }
};

TEST_F(SettingsWindow, TheSettingsScreenShowsItsSwitchesAndATapTurnsMusicOff) {
    TempDir dir;
    GameProcess game({"--automation", "--data-dir", dir.path().string(), "--seed", "5"});
    ASSERT_TRUE(game.started());
    // Long enough to outlast the start-up cover, which would otherwise lie over the lobby.
    game.Ask(R"({"cmd":"step","frames":400})");
    ASSERT_TRUE(Click(game, "Game/UI/UiTop/BtnSetting"));
    Frame open = Shot(game, "settings.png");
    ASSERT_GT(open.width, 0);
    // A narrow strip near the panel's left edge, clear of the labels and switches. On a 540 by 960
    // canvas it spans about x 43 to 65 and y 288 to 672.
    EXPECT_GT(Share(open, 0.08, 0.30, 0.12, 0.70, kCream), 0.9) << "the panel";
    // The three switches in the right column, on: green.
    for (double y : {0.185, 0.247, 0.308})
        EXPECT_GT(Share(open, 0.63, y, 0.83, y + 0.04, kGreen), 0.5) << y;
    // Glyphs cover little of the box around them, so a small share is enough to show that text was
    // drawn.
    EXPECT_GT(open.Share(0.14, 0.19, 0.30, 0.23, 89, 51, 38), 0.02) << "the row's label glyphs";
    EXPECT_GT(open.Share(0.63, 0.37, 0.83, 0.41, 77, 140, 230), 0.5) << "the window mode button";

    ASSERT_TRUE(Click(game, "Game/UI/UISetting/Panel/BtnMusic"));
    Frame off = Shot(game, "settings-music-off.png");
    // The same rectangle as the first switch above. Grey must have come and green must have gone,
    // and the stored preference below confirms that the tap changed more than the picture.
    EXPECT_GT(Share(off, 0.63, 0.185, 0.83, 0.225, kGrey), 0.5) << "music off: grey";
    EXPECT_LT(Share(off, 0.63, 0.185, 0.83, 0.225, kGreen), 0.05);
    EXPECT_EQ(json::parse(game.Ask(R"({"cmd":"prefs","keys":["MUSIC_SETTING"]})"))["prefs"]["MUSIC_SETTING"],
              0);

    ASSERT_TRUE(Click(game, "Game/UI/UISetting/Panel/BtnBack"));
    Frame closed = Shot(game, "settings-closed.png");
    EXPECT_LT(Share(closed, 0.08, 0.30, 0.12, 0.70, kCream), 0.1) << "the panel is gone";
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

TEST_F(SettingsWindow, TheRatingPopupFillsTheChosenStarsAndFourStarsClose) {
    TempDir dir;
    GameProcess game({"--automation", "--data-dir", dir.path().string(), "--seed", "5"});
    ASSERT_TRUE(game.started());
    game.Ask(R"({"cmd":"step","frames":400})");
    // Opens the popup directly by command, without playing up to the point where the game would
    // offer it.
    ASSERT_EQ(json::parse(game.Ask(R"({"cmd":"open","screen":"rate"})"))["ok"], true);
    game.Ask(R"({"cmd":"step","frames":3})");
    // Star centres: 120, 195, 270, 345 and 420 of 540 pixels, at 460 of 960.
    auto star = [](const Frame& f, int i, const int(&rgb)[3]) {
        // Star 2 is at (120 + 150) / 540 = 0.5, the middle of the frame. The sampled box reaches
        // 0.02 to either side, about 22 pixels wide in all, and so stays well inside the 75-pixel
        // spacing.
        const double x = (120.0 + 75.0 * i) / 540.0, y = 460.0 / 960.0;
        return Share(f, x - 0.02, y - 0.01, x + 0.02, y + 0.01, rgb);
    };
    Frame fresh = Shot(game, "rate.png");
    for (int i = 0; i < 5; ++i)
        EXPECT_GT(star(fresh, i, kStarEmpty), 0.6) << "empty star " << i;
    // The refusal and the confirm button use the same place, so this rectangle is checked again
    // for green after a star is chosen.
    EXPECT_GT(Share(fresh, 0.35, 0.60, 0.65, 0.63, kGrey), 0.5) << "no thanks";
    EXPECT_GT(fresh.Share(0.25, 0.34, 0.75, 0.38, 89, 51, 38), 0.02) << "the question's glyphs";

    // Star names count from zero: Star3 is the fourth star, so 0 to 3 must fill and 4 must stay
    // empty.
    ASSERT_TRUE(Click(game, "Game/UI/PopupRateGame/Panel/Star3"));
    Frame four = Shot(game, "rate-four.png");
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(star(four, i, kStarFilled), 0.6) << "filled star " << i;
    EXPECT_GT(star(four, 4, kStarEmpty), 0.6) << "the fifth stays empty";
    EXPECT_GT(Share(four, 0.35, 0.60, 0.65, 0.63, kGreen), 0.5) << "confirm replaces no thanks";

    // Four stars confirm: the popup closes and no review starts.
    ASSERT_TRUE(Click(game, "Game/UI/PopupRateGame/Panel/BtnConfirm"));
    Frame closed = Shot(game, "rate-closed.png");
    EXPECT_LT(star(closed, 0, kStarFilled), 0.05);
    EXPECT_LT(Share(closed, 0.35, 0.60, 0.65, 0.63, kGreen), 0.05);
    // The picture shows that the popup is no longer drawn; the screen list shows that the game has
    // really closed it.
    const json state = json::parse(game.Ask(R"({"cmd":"state"})"));
    for (const auto& screen : state["screens"])
        EXPECT_NE(screen, "PopupRateGame");
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

// SIGTERM and Ctrl+C end a player's window run as cleanly as quitting: exit 0, and the game
// manager's shutdown writes the running level's time limit.
TEST_F(SettingsWindow, SignalsEndAWindowRunCleanlyWithProgressSaved) {
    for (int signal : {SIGTERM, SIGINT}) {
        // A fresh folder for each signal, so the key saved by the first run can't make the second
        // one pass.
        TempDir dir;
        // Started without automation, so the game runs in real time as for a player. The test
        // can't step it and has to watch its files instead.
        GameProcess game({"--data-dir", dir.path().string(), "--seed", "5"});
        ASSERT_TRUE(game.started());
        // The reminder file is written when the game scene starts.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!std::filesystem::exists(dir.path() / "reminders.json") &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(std::filesystem::exists(dir.path() / "reminders.json")) << game.stderrText();
        // The file appears as the scene starts, so this gives the level a moment to be running
        // when the signal arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        game.Signal(signal);
        EXPECT_EQ(game.Finish(), 0) << signal << ": " << game.stderrText();
        // Opened after Finish has returned, when the shutdown's write is complete and the game no
        // longer holds the database.
        auto prefs = engine::Prefs::Open(dir.path() / "prefs.db");
        ASSERT_TRUE(prefs);
        EXPECT_TRUE(prefs->HasKey("TIME_REAL")) << "the shutdown's write, signal " << signal;
    }
}

} // namespace
