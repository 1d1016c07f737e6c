// The lobby on the shipped game: paid and video upgrades, the online reward button and the key
// slots.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UiController.h"
#include "game/ui/screens/GiftBox.h"
#include "game/ui/screens/RewardOnlineButton.h"
#include "game/ui/screens/UiRemainTimeToPlay.h"
#include "services/ads/AdManager.h"
#include "services/ads/local/LocalAdNetwork.h"
#include "tests/game/combat/player/AimGame.h"

namespace {

using Type = TypeLobbyRewardButton;

// GoogleTest builds a new fixture, and with it a new AimGame, for each test. The helpers look
// everything up through that game on each call and treat any type other than PROFIT_UP as the
// damage upgrade.
class LobbyTest : public ::testing::Test {
protected:
    UiMainLobby& lobby() { return *g.gm().UiController()->UiMainLobby; }
    UiTop& top() { return *g.gm().UiController()->UiTop; }
    PlayerDataManager& data() { return g.data(); }
    int Price(Type t) { return t == Type::PROFIT_UP ? data().GetProfitRewardCoin() : data().GetDamageCoin(); }
    int Level(Type t) {
        return t == Type::PROFIT_UP ? data().GetProfitRewardLevel() : data().GetDamageUpLevel();
    }
    engine::Text& PriceText(Type t) {
        return *(t == Type::PROFIT_UP ? lobby().txtCoinProfitUp : lobby().txtCoinDamageUp);
    }
    engine::Text& LevelText(Type t) {
        return *(t == Type::PROFIT_UP ? lobby().txtLevelProfitUp : lobby().txtLevelDamageUp);
    }
    // Reads the badge's own active flag, not whether its parents are active.
    bool VideoBadge(Type t) {
        return (t == Type::PROFIT_UP ? lobby().profitVideoImg : lobby().damageVideoImg)
            ->gameObject()
            .activeSelf();
    }
    // Calls the lobby's handler directly, so the button's own state plays no part.
    void Click(Type t) { t == Type::PROFIT_UP ? lobby().OnClickBtnProfitUp() : lobby().OnClickBtnDamageUp(); }
    void SetPrice(Type t, int price) {
        t == Type::PROFIT_UP ? data().SetProfitRewardCoin(price) : data().SetDamageCoin(price);
    }

    AimGame g;
};

// The last two fields follow from the others: left is coins minus price, and badgeAfter is true
// when left is below price + 50. With 120 coins and a price of 100, 20 remain against a next price
// of 150, so the video is offered.
struct PaidCase {
    Type type;
    int coins;
    int price;
    int left;
    bool badgeAfter;
};

// LobbyTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PaidUpgrade : public LobbyTest, public ::testing::WithParamInterface<PaidCase> {};

TEST_P(PaidUpgrade, SpendsThePriceRaisesItByFiftyAndOffersAVideoWhenTheRestFallsShort) {
    const PaidCase c = GetParam();
    // Gold and price go into the data before Init, which draws the price and the badge from them.
    data().SetGold(c.coins);
    SetPrice(c.type, c.price);
    lobby().Init();
    ASSERT_FALSE(VideoBadge(c.type)) << "affordable: the price shows";
    ASSERT_EQ(PriceText(c.type).text, std::to_string(c.price));
    const int offline = data().GetGoldOffline();
    const int other = c.type == Type::PROFIT_UP ? data().GetDamageUpLevel() : data().GetProfitRewardLevel();
    // Counted after the setup, so the setup's own writes don't blur the count for the click.
    const auto commits = engine::Application::prefs().GetStats().commits;

    Click(c.type);
    // One commit: a crash can never keep the coins spent without the upgrade given.
    EXPECT_EQ(engine::Application::prefs().GetStats().commits, commits + 1);
    EXPECT_EQ(data().GetGold(), c.left);
    EXPECT_EQ(lobby().txtGold->text, std::to_string(c.left));
    EXPECT_EQ(Price(c.type), c.price + 50);
    EXPECT_EQ(PriceText(c.type).text, std::to_string(c.price + 50));
    EXPECT_EQ(Level(c.type), 1);
    EXPECT_EQ(LevelText(c.type).text, "Lv. 1");
    EXPECT_EQ(VideoBadge(c.type), c.badgeAfter);
    // Price and badge share the button: exactly one of the two is active.
    EXPECT_EQ(PriceText(c.type).gameObject().activeSelf(), !c.badgeAfter);
    // Each profit level adds 50 to the offline gold, while a damage level leaves it alone.
    EXPECT_EQ(data().GetGoldOffline(), offline + (c.type == Type::PROFIT_UP ? 50 : 0));
    EXPECT_EQ(c.type == Type::PROFIT_UP ? data().GetDamageUpLevel() : data().GetProfitRewardLevel(), other)
        << "the other upgrade stays";
}

// The third case pays with exactly the price, so having just enough counts as affordable. The
// fourth keeps 300 against a next price of 150, the one case where the price stays on show.
INSTANTIATE_TEST_SUITE_P(Cases, PaidUpgrade,
                         ::testing::Values(PaidCase{Type::DAMAGE_UP, 120, 100, 20, true},
                                           PaidCase{Type::PROFIT_UP, 120, 100, 20, true},
                                           PaidCase{Type::DAMAGE_UP, 100, 100, 0, true},
                                           PaidCase{Type::PROFIT_UP, 400, 100, 300, false}));

TEST_F(LobbyTest, ShortOfCoinsTheButtonAsksForAVideoAndOfflineSaysSo) {
    // The network is taken down before the click, so the request for a video ends in the dialog.
    // With 40 coins against the starting price of 50, the paid path is closed too, and gold, level
    // and price must all stay put.
    g.runtime->adNetwork()->ForceOnline(false);
    data().SetGold(40);
    lobby().Init();
    EXPECT_TRUE(VideoBadge(Type::DAMAGE_UP));
    lobby().OnClickBtnDamageUp();
    PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShow());
    EXPECT_EQ(dialog->text->text, "No Internet!");
    EXPECT_EQ(data().GetGold(), 40);
    EXPECT_EQ(Level(Type::DAMAGE_UP), 0);
    EXPECT_EQ(Price(Type::DAMAGE_UP), 50);
}

TEST_F(LobbyTest, AVideoUpgradeRaisesTheLevelButNotThePrice) {
    data().SetGold(0);
    for (Type t : {Type::DAMAGE_UP, Type::PROFIT_UP}) {
        const int offline = data().GetGoldOffline();
        // OnReward is called directly, as if a video had been watched. Two calls give level 2 at
        // an unchanged price of 50, and for profit 2 x 50 = 100 more offline gold.
        lobby().OnReward(t);
        lobby().OnReward(t);
        EXPECT_EQ(Level(t), 2);
        EXPECT_EQ(LevelText(t).text, "Lv. 2");
        EXPECT_EQ(Price(t), 50);
        EXPECT_EQ(data().GetGoldOffline(), offline + (t == Type::PROFIT_UP ? 100 : 0));
    }
    EXPECT_EQ(data().GetGold(), 0);
}

TEST_F(LobbyTest, TheOnlineButtonWaitsForFiftyCoinsAndEveryFourthOpeningRaisesTheOnlineGold) {
    OnlineRewardPopup& popup = *g.gm().UiController()->OnlineRewardPopup;
    // One coin short of the limit: the press opens nothing and isn't counted as an opening.
    data().SetOnlineRewardCoin(49);
    lobby().OnClickOnlineReward();
    EXPECT_FALSE(popup.IsShow());
    EXPECT_EQ(data().GetOnlineRewardCount(), 0);

    data().SetOnlineRewardCoin(50);
    ASSERT_EQ(data().GetGoldOnline(), 500);
    // Openings one to three leave the online gold at 500; the fourth lifts it to 550 and sets the
    // count back to zero. The popup is closed on each pass, so IsShow proves a new opening each
    // time.
    for (int opening = 1; opening <= 4; ++opening) {
        lobby().OnClickOnlineReward();
        EXPECT_TRUE(popup.IsShow());
        EXPECT_EQ(data().GetGoldOnline(), opening < 4 ? 500 : 550) << "opening " << opening;
        popup.Show(false, true);
    }
    EXPECT_EQ(data().GetOnlineRewardCount(), 0);

    lobby().ResetOnlineReward();
    EXPECT_EQ(data().GetOnlineRewardCoin(), 0);
    EXPECT_EQ(lobby().txtOnlineCoin->text, "0");
}

TEST_F(LobbyTest, KeySlotsShowAtMostThreeOwnedKeys) {
    // The pairs are stored keys and slots drawn as owned: 7 is capped at 3, and -1 draws none.
    // Only the first entry names std::pair; the others take their type from it.
    for (auto [keys, owned] : {std::pair{7, 3}, {2, 2}, {0, 0}, {-1, 0}}) {
        data().SetKey(keys);
        lobby().Init();
        // The lobby and the top bar each have their own row of slots, so both are refreshed before
        // the two are compared with the same expectation.
        top().UpdateLayoutKey(false);
        for (auto* slots : {&lobby().listImgKeys, &top().listImgKeys}) {
            ASSERT_EQ(slots->size(), 3u);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ((*slots)[i]->sprite.id(),
                          i < owned ? "sprites/icons/KeyOwned" : "sprites/icons/KeyEmpty")
                    << keys << " keys, slot " << i;
        }
    }
}

TEST_F(LobbyTest, TheLevelLabelAndTheButtonsToOtherScreens) {
    data().SetNotiShop(true);
    lobby().Init();
    // The label shows displayLevel, which is a separate field from the level number itself.
    EXPECT_EQ(lobby().txtCurentLevel->text, "关卡 " + std::to_string(data().GetDataLevel().displayLevel));
    EXPECT_TRUE(lobby().shopNotiImg->activeSelf());
    UiController& ui = *g.gm().UiController();
    lobby().btnGift->Press();
    EXPECT_FALSE(ui.IdleRewardPopup->IsShow()) << "the first gift waits five minutes";
    // One second past the five-minute wait. The frame run after it lets the gift button catch up
    // with the clock before it is pressed.
    engine::Application::clock().Advance(std::chrono::seconds(301));
    g.Run(1);
    lobby().btnGift->Press();
    EXPECT_TRUE(ui.IdleRewardPopup->IsShow());
    ui.IdleRewardPopup->Show(false, true);
    lobby().btnRoom->Press();
    EXPECT_TRUE(ui.UiRoom->IsShow());
    EXPECT_FALSE(lobby().IsShow()) << "the room takes the whole screen";
    // Going back restores the lobby that the room replaced, so the skin button is pressed from a
    // visible lobby.
    ui.UiRoom->btnBack->Press();
    EXPECT_TRUE(lobby().IsShow());
    ui.UiTop->ShowDestroyButton(true);
    lobby().btnSkin->Press();
    EXPECT_TRUE(ui.ShopCharater->IsShow());
    EXPECT_FALSE(ui.UiTop->IsDestroyButtonShown()) << "the shop hides the destroy-gun offers";
}

TEST_F(LobbyTest, TheRemainingTimeLabelRoundsToSecondsAndTurnsRedInTheLastFive) {
    engine::GameObject* go = engine::GameObject::Create("Remain", &lobby().transform());
    auto* label = go->AddComponent<UiRemainTimeToPlay>();
    label->txtTime = engine::GameObject::Create("Text", &go->transform())->AddComponent<engine::Text>();
    label->ActiveUI(true);
    // 65.4 rounds to 65 seconds, shown as 01:05, well outside the last five, so the text stays
    // white.
    label->SetLayout(65.4f);
    EXPECT_EQ(label->txtTime->text, "01:05");
    EXPECT_EQ(label->txtTime->color, engine::Color(1, 1, 1, 1));
    // A negative time is clamped to zero in both the text and timeRemain. The text changes from
    // 01:05 to 00:00, and that change under five seconds turns it red.
    label->SetLayout(-3.0f);
    EXPECT_EQ(label->txtTime->text, "00:00");
    EXPECT_FLOAT_EQ(label->timeRemain, 0.0f);
    EXPECT_EQ(label->txtTime->color, engine::Color(1, 0, 0, 1)) << "a new text under five seconds";
    label->ActiveUI(true);
    // 0.2 rounds to 00:00, the text already on the label. The colour turns red only along with a
    // changed text, so it is still white after ActiveUI.
    label->SetLayout(0.2f);
    EXPECT_EQ(label->txtTime->color, engine::Color(1, 1, 1, 1)) << "the same text stays white";
}

} // namespace

namespace {

// The offline gift timer over the device clock: nothing on a first launch, the offer once ten
// minutes have passed, and a clock set back starting the wait again instead of paying.
TEST_F(LobbyTest, TheOfflineOfferWaitsTenMinutesOnTheDeviceClock) {
    data().SetTimeLoginOpenGift("");
    // This refused call also starts the wait: the test sets no other stamp, yet the offer comes
    // 600 seconds later. The refusal at 300 seconds leaves the stamp alone, or the second 300
    // would not be enough.
    EXPECT_FALSE(lobby().IsShowGift(600)) << "a first launch offers nothing";
    engine::Clock& clock = engine::Application::clock();
    clock.Advance(std::chrono::seconds(300));
    EXPECT_FALSE(lobby().IsShowGift(600));
    clock.Advance(std::chrono::seconds(300));
    EXPECT_TRUE(lobby().IsShowGift(600));
    // IsShowGift is more than a query: answering true moves the stamp to now, so a caller gets one
    // true per wait and must act on it.
    EXPECT_FALSE(lobby().IsShowGift(600)) << "the stamp moved on with the offer";

    clock.Advance(-std::chrono::hours(24 * 30));
    // The call made after the clock went back pulls the stamp back as well. Without that, 600
    // seconds later would still lie almost a month before the old stamp.
    EXPECT_FALSE(lobby().IsShowGift(600)) << "a clock set back pays nothing";
    clock.Advance(std::chrono::seconds(600));
    EXPECT_TRUE(lobby().IsShowGift(600)) << "and the wait is ten minutes again, not a month";
}

TEST_F(LobbyTest, TheOfflineRewardPaysWhatItShowsOrTwiceForTheVideo) {
    ::UiController& ui = *g.gm().UiController();
    OfflineRewardPopup& popup = *ui.OfflineRewardPopup;
    data().SetGoldOffline(150);
    ui.OpenOfflineReward();
    ASSERT_TRUE(popup.IsShow());
    // The payout is read from this label, so writing the text here fixes the sum the button pays.
    popup.rewardCoinTxt->text = "150";
    const int before = data().GetGold();
    popup.receiveBtn->onClick.Invoke();
    EXPECT_EQ(data().GetGold(), before + 150);
    EXPECT_FALSE(popup.IsShow());

    ui.OpenOfflineReward();
    popup.rewardCoinTxt->text = "150";
    popup.OnRewardVideo();
    // The total is measured from before the first payout: 150 for the plain one plus 2 x 150 for
    // the video makes 450.
    EXPECT_EQ(data().GetGold(), before + 450);

    ui.OpenOfflineReward();
    popup.rewardCoinTxt->text = "lots";
    EXPECT_EQ(popup.Amount(), 0) << "a text that is no number pays nothing";
}

// The gift's waits grow by five minutes per gift up to an hour, on the device clock.
TEST_F(LobbyTest, TheIdleGiftWaitsLongerAfterEachGiftUpToAnHour) {
    GiftBox& box = *lobby().btnGift->gameObject().GetComponent<GiftBox>();
    UiController& ui = *g.gm().UiController();
    UIIdleReward& popup = *ui.IdleRewardPopup;
    engine::Clock& clock = engine::Application::clock();
    // Held on a whole second, as the stored times are, and the last gift taken just now.
    const std::string now = engine::Clock::FormatLocal(clock.Now());
    clock.SetFixed(*engine::Clock::ParseLocal(now));
    data().SetLastTimeTakeReward(now);
    // Each wait is 300 seconds times one more than the gifts already taken, which gives 300, 600
    // and 900 for the first three.
    const int waits[] = {300, 600, 900};
    for (int wait : waits) {
        SCOPED_TRACE(wait);
        g.Run(1);
        EXPECT_NEAR(box.Remaining(), wait, 1.0);
        EXPECT_FALSE(box.thisBtn->interactable());
        // The clock is fixed, so only Advance moves it and the whole wait passes in one step. The
        // frame after it is what lets the box turn ready.
        clock.Advance(std::chrono::seconds(wait));
        g.Run(1);
        ASSERT_TRUE(box.IsReady());
        EXPECT_TRUE(box.notiImg->activeSelf());
        ui.OpenIdleReward();
        // Collecting counts the gift and restarts the wait from the current time, which sets up
        // the longer wait for the next pass.
        popup.btnCollect->onClick.Invoke();
    }
    // Thirteen gifts would give 14 x 300 = 4200 seconds, so the hour's cap applies. The last gift
    // was collected at this same fixed time, leaving the full 3600.
    data().SetNumberTakeIdleReward(13);
    g.Run(1);
    EXPECT_NEAR(box.Remaining(), 3600, 1.0);
    EXPECT_EQ(box.txtCooldown->text, "00:00") << "an hour shows as its minutes and seconds";
    clock.Advance(std::chrono::seconds(1));
    g.Run(1);
    EXPECT_EQ(box.txtCooldown->text, "59:59");
    // Measured plainly against the stored time, going back a day would add 86400 seconds to the
    // wait; the cap must hold here too.
    clock.Advance(-std::chrono::hours(24));
    g.Run(1);
    EXPECT_LE(box.Remaining(), 3600.0) << "a clock set back never waits longer than an hour";
    clock.Unfreeze();
}

TEST_F(LobbyTest, TheGiftKeepsItsAmountWhenDeclinedAndTheVideoPaysTwiceAndStartsTheWait) {
    UiController& ui = *g.gm().UiController();
    UIIdleReward& popup = *ui.IdleRewardPopup;
    // One second past the first gift's wait, so the gift is ready.
    engine::Application::clock().Advance(std::chrono::seconds(301));
    ui.OpenIdleReward();
    const int offered = popup.gold;
    EXPECT_GE(offered, 200);
    EXPECT_LE(offered, 499);
    popup.noThanksBtn->onClick.Invoke();
    ui.OpenIdleReward();
    // Declining keeps the drawn amount, so closing and reopening can't be used to draw a better
    // one.
    EXPECT_EQ(popup.gold, offered);

    auto& network = *g.runtime->adNetwork();
    // These settings take chance and delay out of the advert: each request is filled, without
    // latency, by a video one second long.
    network.tuning().fillRate = 1;
    network.tuning().latencySeconds = 0;
    network.tuning().rewardedSeconds = 1;
    // The advert is loaded ahead of the press and given 0.3 seconds to arrive, so the button finds
    // one ready to show.
    VantorTeam::Sdk::Services::Ads::AdManager::Instance().mediation.LoadRewardedAd();
    g.Seconds(0.3);
    const int before = data().GetGold();
    const int taken = data().GetNumberTakeIdleReward();
    popup.btnX2Gold->onClick.Invoke();
    ASSERT_TRUE(network.onScreen().has_value());
    // Runs past the video's one second before closing, so the reward is earned; the 0.8 seconds
    // after the close leave time for it to be paid out.
    g.Seconds(1.2);
    network.CloseAdvert();
    g.Seconds(0.8);
    EXPECT_EQ(data().GetGold(), before + 2 * offered);
    EXPECT_EQ(data().GetNumberTakeIdleReward(), taken + 1);
    EXPECT_FALSE(popup.IsShow());
    GiftBox& box = *lobby().btnGift->gameObject().GetComponent<GiftBox>();
    // With one gift taken the wait is 2 x 300 = 600 seconds, so the video path counts as taking
    // the gift, just as collecting does.
    EXPECT_NEAR(box.Remaining(), 600, 2.0) << "the next, longer wait starts";
}

// A fresh game's online button gathers 50 coins every 10 seconds to its cap of 500, then waits;
// collecting starts the gathering again from nothing.
TEST_F(LobbyTest, TheOnlineButtonGathersToItsCapThenWaitsAndCollectingStartsOver) {
    RewardOnlineButton& button = *lobby().btnOnlineReward->gameObject().GetComponent<RewardOnlineButton>();
    EXPECT_EQ(data().GetOnlineRewardCoin(), 0);
    // The extra 0.2 seconds carries the run just past the ten-second mark, so the check doesn't
    // hang on the exact frame a pass ends.
    g.Seconds(10.2);
    EXPECT_EQ(data().GetOnlineRewardCoin(), 50);
    EXPECT_EQ(data().GetLoopFill(), 9) << "the passes left are saved as they go";
    // About 100 seconds in all: ten passes of 50 reach the cap of 500 with the fill at its end.
    g.Seconds(90);
    EXPECT_EQ(data().GetOnlineRewardCoin(), 500);
    EXPECT_NEAR(data().GetFillValue(), 1.0f, 1e-4f);
    EXPECT_TRUE(button.IsPulsing());
    EXPECT_TRUE(button.notiImg->activeSelf());
    // Two more passes' worth of time, which would give 600 if the cap didn't stop the gathering.
    g.Seconds(20);
    EXPECT_EQ(data().GetOnlineRewardCoin(), 500) << "full: it waits for the player";

    UiController& ui = *g.gm().UiController();
    const int before = data().GetGold();
    lobby().btnOnlineReward->Press();
    ASSERT_TRUE(ui.OnlineRewardPopup->IsShow());
    EXPECT_EQ(ui.OnlineRewardPopup->rewardCoinTxt->text, "500");
    ui.OnlineRewardPopup->receiveBtn->onClick.Invoke();
    EXPECT_EQ(data().GetGold(), before + 500);
    EXPECT_FALSE(ui.OnlineRewardPopup->IsShow());
    // Collecting empties the store and ends the pulse, and the next 10.2 seconds show that the
    // stopped passes have started again.
    EXPECT_EQ(data().GetOnlineRewardCoin(), 0);
    EXPECT_FALSE(button.IsPulsing());
    g.Seconds(10.2);
    EXPECT_EQ(data().GetOnlineRewardCoin(), 50) << "gathering again";
}

// A restart goes on from the saved passes and fill instead of starting over.
TEST(OnlineReward, ARestartGoesOnFromTheSavedFill) {
    // Declared before the prefs and the runtime, so it is destroyed after them and the folder
    // outlives what is open inside it.
    TempDir dir;
    auto prefs = engine::Prefs::Open(dir.path() / "prefs.db");
    // The three values agree with each other: 300 of 500 coins is a fill of 0.6, and the 200 still
    // to come are 4 passes of 50.
    prefs->SetInt("ONLINE_REWARD_COIN", 300);
    prefs->SetInt("LOOP_FILL", 4);
    prefs->SetFloat("FILL_VALUE", 0.6f);
    // Closes the store before the runtime is created on the same folder, so the game starts from
    // the finished values.
    prefs.reset();
    CommandLine options;
    options.headless = true;
    options.dataDir = dir.path();
    std::string error;
    auto runtime = GameRuntime::Create(options, error);
    ASSERT_TRUE(runtime) << error;
    ASSERT_TRUE(runtime->StartGame(error)) << error;
    PlayerDataManager& data = *GameManager::Instance()->PlayerDataManager();
    // At sixty ticks a second this is 41 seconds, just over the four saved passes of ten. Starting
    // over would reach only 200 coins in that time, not 500.
    for (int i = 0; i < 60 * 41; ++i)
        runtime->Tick();
    EXPECT_EQ(data.GetOnlineRewardCoin(), 500);
    EXPECT_EQ(data.GetLoopFill(), 0);
    EXPECT_NEAR(data.GetFillValue(), 1.0f, 1e-4f);
}

} // namespace
