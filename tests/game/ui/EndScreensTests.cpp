// The win and lose screens and the in-game reward popup on the shipped game, headless: what they
// pay, when they ask for adverts, and the revive offer's clock.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/cameras/TimeController.h"
#include "game/data/DataGunItemReward.h"
#include "game/data/EndGameRewardTrack.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UiController.h"
#include "services/ads/AdManager.h"
#include "services/ads/local/LocalAdNetwork.h"
#include "tests/game/combat/player/AimGame.h"

namespace {

using VantorTeam::Sdk::Services::Ads::AdManager;

class EndScreens : public ::testing::Test {
protected:
    // The ad manager outlives each test, so requests left by an earlier one, or made while this
    // game started, are dropped here.
    void SetUp() override { AdManager::Instance().interstitials.clear(); }
    // The screens are looked up anew on each call, so no reference is kept across a level load.
    UiController& ui() { return *g.gm().UiController(); }
    UiWin& win() { return *ui().UiWin; }
    UiLose& lose() { return *ui().UiLose; }
    // Plays the current level and ends it.
    void End(LevelResult result) {
        g.StartPlay();
        g.levelManager->EndGame(result);
        // The end screen opens about half a second after EndGame, so it has been up for roughly a
        // tenth of a second when this returns; the revive checks count on that.
        g.Seconds(0.6);
        // A failed ASSERT leaves this helper but not the calling test, so the tests check the
        // screen they need themselves.
        ASSERT_EQ(g.state(), static_cast<int>(GameState::END_GAME));
    }
    void HandleAt(float x) { win().forceBar->handle->anchoredPosition.x = x; }

    AimGame g;
};

TEST_F(EndScreens, CollectPaysTheBaseOnceAndTheVideoPaysItTimesTheSegmentInstead) {
    End(LevelResult::Win);
    ASSERT_TRUE(win().IsShow());
    const int before = g.data().GetGold();
    // A running bar would move the handle away from the place set below.
    win().forceBar->StopRunning();
    win().Init(550);
    HandleAt(400); // the middle segment
    g.Run(1);
    EXPECT_EQ(win().txtCoin->text, "收集 550");
    // The middle segment pays six times the base: 6 * 550 = 3300. The frame above lets the label
    // follow the handle.
    EXPECT_EQ(win().txtCoinBonus->text, "+3300");

    win().OnRewardVideo(1);
    // Paying the base as well would give 3850 more instead of 3300.
    EXPECT_EQ(g.data().GetGold(), before + 3300) << "the multiplied amount replaces the base";
    EXPECT_FALSE(win().btnX3Coin->gameObject().activeSelf());
    EXPECT_FALSE(win().btnCollectGold->interactable());
    win().OnClickBtnNoThank();
    EXPECT_EQ(g.data().GetGold(), before + 3300) << "nothing more once the screen is leaving";

    g.Seconds(0.6);
    EXPECT_FALSE(win().IsShow());
    EXPECT_EQ(AdManager::Instance().interstitials, std::vector<std::string>{"end_game_win"});
    EXPECT_FALSE(g.gm().TimeController()->gameObject().activeSelf());
    // Loading takes a varying number of frames, so this waits for the lobby and gives up after
    // 240.
    for (int i = 0; i < 240 && !g.gm().IsLobbyState; ++i)
        g.Run(1);
    EXPECT_TRUE(g.gm().IsLobbyState) << "the next level loaded and its lobby opened";
}

TEST_F(EndScreens, TheCollectButtonTakesOnePress) {
    End(LevelResult::Win);
    win().Init(550);
    const int before = g.data().GetGold();
    win().btnCollectGold->onClick.Invoke();
    // Pressed again with no frame in between, so the first press must already have closed the way
    // to a second payment; otherwise the gold would rise by 1100.
    win().btnCollectGold->onClick.Invoke();
    EXPECT_EQ(g.data().GetGold(), before + 550);
    EXPECT_FALSE(win().btnCollectGold->interactable());
}

TEST_F(EndScreens, NoVideoLeavesTheScreenAndBothButtonsAsTheyWere) {
    End(LevelResult::Win); // headless runs fill no adverts
    win().btnX3Coin->onClick.Invoke();
    PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShow());
    EXPECT_EQ(dialog->text->text, "No Video!");
    EXPECT_TRUE(win().IsShow());
    EXPECT_TRUE(win().btnX3Coin->gameObject().activeSelf());
    EXPECT_TRUE(win().btnCollectGold->interactable());
}

// The bar's five segments, and a handle pushed off either end reading as the end segment.
TEST(ForceBarTest, SegmentsPayTwoThreeSixThreeTwoAndTheEndsHold) {
    engine::Engine engine(engine::EngineConfig{1});
    auto* go = engine::GameObject::Create("Bar");
    auto* bar = go->AddComponent<ForceBar>();
    bar->handle = engine::GameObject::Create("Handle")->AddComponent<engine::RectTransform>();
    // Five segments over 800 are 160 wide each: 159 is still in the first and pays 2, 160 starts
    // the second and pays 3, and 400 lies in the third and pays 6. Exactly 800 would fall into a
    // sixth, so it is held to the last, as 1300 is; -40 is held to the first.
    bar->MaxPosition = 800;
    const std::pair<float, int> cases[] = {{0, 2},   {159, 2}, {160, 3}, {400, 6},
                                           {700, 2}, {800, 2}, {-40, 2}, {1300, 2}};
    for (auto [x, value] : cases) {
        bar->handle->anchoredPosition.x = x;
        EXPECT_EQ(bar->GetValue(), value) << x;
    }
}

TEST_F(EndScreens, FromLevelThreeTheTrackMovesOnlyAfterAHalloweenLevel) {
    End(LevelResult::Win);
    PlayerDataManager& data = g.data();
    g.Seconds(1.2); // the first drawing of this win ends
    g.gm().DataLevel().level = 5;
    data.SetProcessHalloweenTheme(0);
    // Read after the first win, whose own step may already be counted.
    const int steps = data.GetProcessReceiveRewardEndGame();
    const std::string shown = win().txtProcessReward->text;
    // This win brings no Halloween level: the Halloween counter goes from 0 to 1 and the reward
    // track stays put, in the data and on the label.
    win().Init(500);
    EXPECT_EQ(data.GetProcessHalloweenTheme(), 1);
    EXPECT_EQ(data.GetProcessReceiveRewardEndGame(), steps) << "no step on this win";
    g.Seconds(1.2);
    EXPECT_EQ(win().txtProcessReward->text, shown);

    // With the flag set, the next win resets the counter, uses up the flag and moves the track by
    // one.
    data.SetHasHalloweenTheme(true);
    win().Init(500);
    EXPECT_EQ(data.GetProcessHalloweenTheme(), 0);
    EXPECT_FALSE(data.GetHasHalloweenTheme());
    EXPECT_EQ(data.GetProcessReceiveRewardEndGame(), steps + 1);
    g.Seconds(1.2);
    EXPECT_EQ(win().txtProcessReward->text, std::to_string(win().percentReward) + "%");
    // The entry needs six wins, so with one step before this win the bar ends at 2/6.
    EXPECT_FLOAT_EQ(win().imgProcessReward->fillAmount(), (steps + 1) / 6.0f);
}

TEST_F(EndScreens, TheRatingIsAskedOnceFromDisplayedLevelTwoHundred) {
    End(LevelResult::Win);
    // Below level three the track moves on each win without the Halloween condition, and the
    // displayed level that triggers the rating is set separately.
    g.gm().DataLevel().level = 2;
    g.gm().DataLevel().displayLevel = 200;
    // Starting from 0, the two Init calls reach step 2 at most, well short of the sixth step,
    // which would open the reward popup.
    g.data().SetProcessReceiveRewardEndGame(0);
    win().Init(500);
    g.Seconds(0.4);
    EXPECT_EQ(ui().rateRequests, 0) << "half a second later";
    g.Seconds(0.2);
    EXPECT_EQ(ui().rateRequests, 1);
    win().Init(500);
    g.Seconds(0.6);
    EXPECT_EQ(ui().rateRequests, 1) << "never again";
}

// Every sixth level lends a destroy gun; the win at that level offers to keep it.
class DestroyGunOffer : public EndScreens {
protected:
    DestroyGunRewardPopup& popup() { return *ui().DestroyGunRewardPopup; }
    // The lobby of the offer level, with `shots` destroy shots left from before.
    void EnterOfferLevel(int shots) {
        // Set before the level loads, because opening its lobby puts this amount aside and lends
        // the gun.
        g.data().SetDestroyBulletAmount(shots);
        // End works through g.levelManager, so it has to point to the level just loaded.
        g.levelManager = g.Load(LevelType::NormalLevel, 6);
        ASSERT_NE(g.levelManager, nullptr);
    }
    void WinIt() {
        End(LevelResult::Win);
        ASSERT_TRUE(popup().IsShow());
        ASSERT_FALSE(win().IsShow()) << "the popup takes the win screen's place";
    }
};

TEST_F(DestroyGunOffer, OffersAlternateBetweenTheFirstEntryAndAnother) {
    const auto& list = g.data().DataGunItemReward.get()->DestroyGunItemList;
    // Alternating needs a second entry to choose.
    ASSERT_GE(list.size(), 2u);
    // After entry 1 the first entry must come up; after entry 0 any other one. Zero appears twice
    // because that choice is a fresh draw each time.
    for (int last : {1, 0, 0}) {
        g.data().SetRandomIndex(last);
        popup().Init();
        const int picked = g.data().GetRandomIndex();
        EXPECT_EQ(picked == 0, last != 0) << "after entry " << last;
        EXPECT_EQ(popup().GunType, list[picked].GunTypeName);
        EXPECT_EQ(g.data().GetCurrentGun(), popup().GunType);
    }
}

TEST_F(DestroyGunOffer, GivingItBackRestoresTheNormalGunAndTheShotsFromBefore) {
    // With 1 as the last pick, the lobby offers the first entry.
    g.data().SetRandomIndex(1);
    EnterOfferLevel(2);
    EXPECT_EQ(g.data().GetCurrentGun(), popup().GunType) << "lent for the level";
    // The two shots from before are put aside while the loan runs with three; declining brings
    // back the 2.
    EXPECT_EQ(g.data().GetCacheDestroyBulletAmount(), 2);
    EXPECT_EQ(g.data().GetDestroyBulletAmount(), 3);
    WinIt();
    popup().noThanksBtn->onClick.Invoke();
    EXPECT_EQ(g.data().GetCurrentGun(), GunTypeName::Normal);
    EXPECT_EQ(g.data().GetDestroyBulletAmount(), 2);
    EXPECT_FALSE(popup().IsShow());
    EXPECT_TRUE(win().IsShow());
    EXPECT_TRUE(g.data().GetHasDestroyButtonShow()) << "the top bar offers the guns from now on";
}

TEST_F(DestroyGunOffer, KeepingItForAVideoAddsThreeShotsToTheOnesFromBefore) {
    EnterOfferLevel(2);
    const GunTypeName lent = popup().GunType;
    WinIt();
    popup().OnReward();
    EXPECT_EQ(g.data().GetCurrentGun(), lent);
    // Two shots put aside plus three for the video. Adding to the three of the loan would give 6.
    EXPECT_EQ(g.data().GetDestroyBulletAmount(), 5);
    EXPECT_TRUE(win().IsShow());
}

TEST_F(DestroyGunOffer, LeavingTheGameWithTheOfferUpTakesTheGunBackOnce) {
    EnterOfferLevel(1);
    WinIt();
    // Losing and regaining the focus stands in for the player leaving the game and coming back.
    g.runtime->engine()->SetApplicationFocused(false);
    g.runtime->engine()->SetApplicationFocused(true);
    EXPECT_EQ(g.data().GetCurrentGun(), GunTypeName::Normal);
    // Unlike a decline, leaving does not bring back the earlier shot: the amount ends at 0
    // although it was 1 before the loan.
    EXPECT_EQ(g.data().GetDestroyBulletAmount(), 0);
    EXPECT_FALSE(popup().IsShow());
    EXPECT_TRUE(win().IsShow()) << "the player is not left facing nothing";
}

class RewardPopup : public EndScreens {
protected:
    PopupRewardEndGame& popup() { return *ui().PopupRewardEndGame; }
    const RewardEndGame& Entry(int index) { return g.data().DataRewardEndGame.get()->Datas[index]; }
    // A win whose track step fills the entry at `index`.
    void FillTrack(int index) {
        End(LevelResult::Win);
        g.gm().DataLevel().level = 2;
        g.data().SetCurrentIndexRewardEndGame(index);
        g.data().SetProcessReceiveRewardEndGame(5);
        win().Init(500);
    }
};

TEST_F(RewardPopup, TheSixthStepOffersTheItemAndADeclineKeepsItClaimableAndPutsBackTheOwnOne) {
    const RewardEndGame reward = Entry(0);
    // Rebuilds the state of a trial: item 0 is the player's own and is put aside, then the coming
    // item is equipped over it.
    g.data().SetIdItem(reward.Type, 0);
    g.data().SetCacheItem(reward.Type, 0);
    g.data().SetIdItem(reward.Type, reward.Id); // the trial the lobby gave
    FillTrack(0);
    ASSERT_TRUE(popup().IsShow());
    EXPECT_FALSE(win().IsShow()) << "the popup takes the win screen's place";
    // The sixth step starts the count again at 0, while the index moves on only once the offer is
    // answered.
    EXPECT_EQ(g.data().GetProcessReceiveRewardEndGame(), 0);
    EXPECT_TRUE(g.data().GetUnlockItem(reward.Type, reward.Id));
    EXPECT_TRUE(g.data().GetNotiShop());
    EXPECT_FALSE(popup().btnClaim->gameObject().activeSelf());
    // The reward group is not up at once, so the popup gets half a second first.
    g.Seconds(0.5);
    EXPECT_TRUE(popup().objParentRewards->activeSelf()) << "the reward group appears";

    popup().btnClose->onClick.Invoke();
    EXPECT_FALSE(popup().IsShow());
    EXPECT_TRUE(win().IsShow()) << "back to the win screen";
    EXPECT_EQ(g.data().GetCurrentIndexRewardEndGame(), 1);
    EXPECT_EQ(g.data().GetIdItem(reward.Type), 0) << "the player's own item is back";
    EXPECT_FALSE(g.data().GetHasReward(reward.Type, reward.Id)) << "claimable, not claimed";
}

TEST_F(RewardPopup, TheVideoKeepsAndEquipsTheItem) {
    const RewardEndGame reward = Entry(1);
    FillTrack(1);
    ASSERT_TRUE(popup().IsShow());
    // Calls the video's result directly, with no advert shown. The item becomes owned and
    // equipped, and the track moves from entry 1 to 2.
    popup().OnRewardedVideo(1);
    EXPECT_TRUE(g.data().GetHasReward(reward.Type, reward.Id));
    EXPECT_EQ(g.data().GetIdItem(reward.Type), reward.Id);
    EXPECT_EQ(g.data().GetCurrentIndexRewardEndGame(), 2);
    EXPECT_TRUE(win().IsShow());
}

TEST_F(RewardPopup, LeavingTheGameGivesTheOfferUpOnceAndTheButtonsStillLeave) {
    const RewardEndGame reward = Entry(0);
    g.data().SetCacheItem(reward.Type, 0);
    FillTrack(0);
    // The offer is given up here, with the own item restored and the track moved, but this popup
    // stays open, unlike the destroy gun's, so its close button still has to lead back to the win
    // screen.
    g.runtime->engine()->SetApplicationFocused(false);
    g.runtime->engine()->SetApplicationFocused(true);
    EXPECT_EQ(g.data().GetCurrentIndexRewardEndGame(), 1);
    EXPECT_EQ(g.data().GetIdItem(reward.Type), 0);
    ASSERT_TRUE(popup().IsShow());
    popup().btnClose->onClick.Invoke();
    EXPECT_EQ(g.data().GetCurrentIndexRewardEndGame(), 1) << "the track moves once";
    EXPECT_TRUE(win().IsShow());
}

TEST_F(RewardPopup, AnItemAlreadyUnlockedShowsTheCoinAndItsLine) {
    const RewardEndGame reward = Entry(0);
    // Unlocked before the track fills, because the popup settles what to show when it opens.
    g.data().SetUnlockItem(reward.Type, reward.Id);
    FillTrack(0);
    EXPECT_EQ(popup().imgIcon->sprite.id(), g.data().DataTexture.get()->IconCoin.id());
    EXPECT_TRUE(popup().txtCoinReplace->gameObject().activeSelf());
}

// The lobby one win before the reward lends the coming item; a retry on that level must not
// put the lent item aside in place of the player's own.
TEST_F(RewardPopup, TheTrialLendsTheComingItemAndARetryKeepsThePlayersOwnAside) {
    const RewardEndGame reward = Entry(0);
    g.data().SetCurrentIndexRewardEndGame(0);
    g.data().SetIdItem(reward.Type, 0);
    // Five steps mean the next win completes the entry, which is what makes the lobby lend the
    // item.
    g.data().SetProcessReceiveRewardEndGame(5);
    g.levelManager = g.Load(LevelType::NormalLevel, 1);
    ASSERT_NE(g.levelManager, nullptr);
    EXPECT_EQ(g.data().GetIdItem(reward.Type), reward.Id) << "lent for the level";
    EXPECT_EQ(g.data().GetCacheItem(reward.Type), 0);
    g.levelManager = g.Load(LevelType::NormalLevel, 1); // a retry: the lobby opens again
    // The equipped item is now the lent one; copying it aside again would replace the 0 and lose
    // the player's own.
    EXPECT_EQ(g.data().GetCacheItem(reward.Type), 0) << "still the player's own";
    End(LevelResult::Win);
    ASSERT_TRUE(popup().IsShow());
    popup().btnClose->onClick.Invoke();
    EXPECT_EQ(g.data().GetIdItem(reward.Type), 0);
}

// A restart in the middle of a trial: the game comes back with the lent item in hand, and the
// lobby must keep the player's own item aside, not the lent one.
TEST(RewardTrialRestart, TheLentItemIsNotPutAsideAfterARestart) {
    // Declared before the runtimes and shared by both runs, so the second starts from what the
    // first saved. Each runtime is destroyed at the end of its pass through the loop.
    TempDir dir;
    CommandLine options;
    options.headless = true;
    options.dataDir = dir.path();
    RewardEndGame reward;
    for (int run = 0; run < 2; ++run) {
        std::string error;
        auto runtime = GameRuntime::Create(options, error);
        ASSERT_TRUE(runtime) << error;
        ASSERT_TRUE(runtime->StartGame(error)) << error;
        // Gives the lobby time to open, since that is where an item may be put aside.
        for (int i = 0; i < 30; ++i)
            runtime->Tick();
        PlayerDataManager& data = *GameManager::Instance()->PlayerDataManager();
        reward = data.DataRewardEndGame.get()->Datas[0];
        if (run == 0) {
            // As a lobby visit at step 5 left it: the own item 0 aside, the coming one lent.
            data.SetCurrentIndexRewardEndGame(0);
            data.SetProcessReceiveRewardEndGame(5);
            data.SetCacheItem(reward.Type, 0);
            data.SetIdItem(reward.Type, reward.Id);
        } else {
            // The start of this second run has already opened the lobby with the lent item
            // equipped, so a wrong copy would show up here as a cached id other than 0.
            EXPECT_EQ(data.GetIdItem(reward.Type), reward.Id) << "still lent";
            EXPECT_EQ(data.GetCacheItem(reward.Type), 0) << "the player's own item is the one aside";
        }
    }
}

// `index` and `steps` are stored before the step is taken; `usedIndex` and `stepsAfter` are what
// the data must hold afterwards.
struct TrackCase {
    const char* name;
    int index, steps;
    int usedIndex, stepsAfter;
    bool offer;
};

TEST(RewardTrackTest, StepsWrapTheIndexAndOfferOnTheSixth) {
    RunningGame game;
    PlayerDataManager& data = *GameManager::Instance()->PlayerDataManager();
    const DataRewardEndGame& list = *data.DataRewardEndGame.get();
    const int n = static_cast<int>(list.Datas.size());
    // An index outside the list falls back to the first entry, whether it lies past the end or
    // below zero. Only the row that already has five steps yields an offer and returns to 0.
    const TrackCase cases[] = {{"fresh", 0, 3, 0, 4, false},
                               {"the offer", 1, 5, 1, 0, true},
                               {"past the end", n, 2, 0, 3, false},
                               {"damaged index", -4, 0, 0, 1, false}};
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(c.name);
        data.SetCurrentIndexRewardEndGame(c.index);
        data.SetProcessReceiveRewardEndGame(c.steps);
        auto step = TakeRewardTrackStep(data, list);
        ASSERT_TRUE(step.has_value());
        // The corrected index is written back, but an offer does not advance it: the second row
        // stays at 1 until the popup is answered.
        EXPECT_EQ(data.GetCurrentIndexRewardEndGame(), c.usedIndex);
        EXPECT_EQ(step->entry.Id, list.Datas[c.usedIndex].Id);
        EXPECT_EQ(data.GetProcessReceiveRewardEndGame(), c.stepsAfter);
        EXPECT_EQ(step->offer, c.offer);
        // The conversion cuts the fraction off: with six wins needed, the fourth step is 66.67 and
        // reads 66.
        EXPECT_EQ(step->percent,
                  static_cast<int>((c.steps + 1) * 100.0f / list.Datas[c.usedIndex].NumberWin));
    }
    DataRewardEndGame none;
    // An empty list has no entry to fall back to, so there is no step at all.
    EXPECT_FALSE(TakeRewardTrackStep(data, none).has_value());
}

TEST_F(EndScreens, TheReviveOfferRunsOutAfterTenSeconds) {
    End(LevelResult::Lose);
    ASSERT_TRUE(lose().IsShow());
    EXPECT_TRUE(lose().btnSkipLevel->gameObject().activeSelf());
    // 0.1 + 9.7 = 9.8 seconds, just inside the ten; the 0.3 below brings it to 10.1.
    g.Seconds(9.7); // the screen opened a tenth of a second ago
    EXPECT_TRUE(lose().btnSkipLevel->gameObject().activeSelf());
    g.Seconds(0.3);
    EXPECT_FALSE(lose().btnSkipLevel->gameObject().activeSelf());
    // Headless runs fill no adverts, so an offer still open would answer this click with the "No
    // Video!" dialog. Its absence shows that the click was ignored.
    lose().OnClickBtnRevive();
    EXPECT_FALSE(PopupDialogCanvas::Instance() && PopupDialogCanvas::Instance()->IsShow())
        << "a spent offer asks for nothing";
}

TEST_F(EndScreens, AReviveRestoresTheHostagesAndALaterLossOffersItAgain) {
    End(LevelResult::Lose);
    const int hostages = g.levelManager->HostageAmount;
    lose().OnReward(1);
    g.Seconds(0.3);
    EXPECT_FALSE(lose().IsShow());
    EXPECT_EQ(g.state(), static_cast<int>(GameState::REVIVE));
    EXPECT_EQ(g.levelManager->HostageAmount, hostages);
    EXPECT_EQ(g.gm().displayedTime(), g.levelManager->TimeLimit);

    // Lets play go on after the revive before the level is lost a second time.
    g.Seconds(3);
    g.levelManager->EndGame(LevelResult::Lose);
    g.Seconds(0.6);
    ASSERT_TRUE(lose().IsShow());
    EXPECT_TRUE(lose().btnSkipLevel->gameObject().activeSelf());
    // The fill grows with the time used up: a tenth of a second out of ten is about 0.01, while a
    // clock kept from the first offer could stand higher.
    EXPECT_LT(lose().imgSkipLevelBg->fillAmount(), 0.02f) << "a fresh ten seconds";
}

TEST_F(EndScreens, ARetryAsksForAnInterstitialOnlyPastTheFirstDisplayedLevel) {
    for (int displayed : {1, 2}) {
        SCOPED_TRACE(displayed);
        // Cleared for each round as well, or a request from the first would count in the second.
        AdManager::Instance().interstitials.clear();
        End(LevelResult::Lose);
        // Set after the level has ended and before the press, since the retry decides by this
        // value.
        g.gm().DataLevel().displayLevel = displayed;
        lose().btnRetry->onClick.Invoke();
        EXPECT_FALSE(lose().IsShow());
        EXPECT_TRUE(g.gm().IsReplay);
        EXPECT_EQ(AdManager::Instance().interstitials.size(), displayed == 1 ? 0u : 1u);
        // Waits until loading is over and the lobby is open, for at most 120 frames.
        for (int i = 0; i < 120 && (g.gm().IsLevelLoading() || !g.gm().IsLobbyState); ++i)
            g.Run(1);
        // The retry loads the level again, so the next End must work on the new manager.
        g.levelManager = g.gm().CurrentLevelManager();
    }
}

TEST_F(EndScreens, TheInGameRewardOffersTwoToFiveHundredAndPaysDoubleForTheVideo) {
    g.StartPlay();
    UIInGameReward& popup = *ui().InGameRewardPopup;
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        // Without this flag InitReward keeps the amount it has, so it is set again for each draw.
        popup._canRandom = true;
        popup.InitReward();
        EXPECT_GE(popup.gold, 200);
        EXPECT_LE(popup.gold, 499);
        seen.insert(popup.gold);
    }
    // There are 300 possible amounts, so 40 draws giving more than 20 different ones show that the
    // amount really varies.
    EXPECT_GT(seen.size(), 20u);

    // Puts the game in the state the popup expects to end: an in-game break flagged and time
    // stopped. Each way out must undo both.
    g.gm().IsShowInterIngame = true;
    g.gm().Pause();
    ui().OpenInGameReward();
    ASSERT_TRUE(popup.IsShow());
    EXPECT_EQ(popup.txtCoinReward->text, std::to_string(popup.gold));
    const int offered = popup.gold;
    popup.noThanksBtn->onClick.Invoke();
    EXPECT_FALSE(popup.IsShow());
    EXPECT_FALSE(g.gm().IsShowInterIngame);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game goes on";
    ui().OpenInGameReward();
    // A decline does not permit a new draw, so refusing can't be used to fish for a larger amount.
    EXPECT_EQ(popup.gold, offered) << "declined: the same amount next time";
    ui().OnBack();
    EXPECT_FALSE(popup.IsShow()) << "back declines too";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The decline set the game going again, so it is paused once more before the next opening.
    g.gm().Pause();
    ui().OpenInGameReward();

    const int before = g.data().GetGold();
    popup.btnCollect->onClick.Invoke();
    EXPECT_EQ(g.data().GetGold(), before + offered);
    EXPECT_FALSE(popup.IsShow());

    // The video, watched to the end on the local network, pays twice the amount shown.
    auto& network = *g.runtime->adNetwork();
    // The local network now fills each request at once with an advert of one second.
    network.tuning().fillRate = 1;
    network.tuning().latencySeconds = 0;
    network.tuning().rewardedSeconds = 1;
    // The advert has to be loaded before the button is pressed, so it is requested here and given
    // half a second.
    AdManager::Instance().mediation.LoadRewardedAd();
    g.Seconds(0.5);
    g.gm().Pause();
    ui().OpenInGameReward();
    // Read after opening, because collecting may have allowed a new draw.
    const int second = popup.gold;
    popup.btnX2Gold->onClick.Invoke();
    ASSERT_TRUE(network.onScreen().has_value());
    // Runs past the advert's one second, so closing it afterwards counts as watched to the end.
    g.Seconds(1.2);
    network.CloseAdvert();
    g.Seconds(0.8);
    // For example, 300 collected before and 250 offered now give 300 + 2 * 250 = 800 more than at
    // the start.
    EXPECT_EQ(g.data().GetGold(), before + offered + 2 * second);
    EXPECT_FALSE(popup.IsShow());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

} // namespace
