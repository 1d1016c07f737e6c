// The top bar on the shipped game: the wallet's notifications, the coin roll, the key panel,
// the destroy-gun offers and the monster warning of the first level.
#include <gtest/gtest.h>

#include <array>

#include "engine/ui/Text.h"
#include "game/data/Profile.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UiController.h"
#include "services/ads/local/LocalAdNetwork.h"
#include "tests/game/combat/player/AimGame.h"

namespace {

// Short ways into the top bar, the stored data and the wallet. The difference between the last two
// matters: wallet calls can notify the bar, direct writes to the data do not.
class TopBarTest : public ::testing::Test {
protected:
    UiTop& top() { return *g.gm().UiController()->UiTop; }
    PlayerDataManager& data() { return g.data(); }
    Profile& wallet() { return g.gm().Profile(); }
    // Parses the coin text on screen, which during a roll differs from the stored balance.
    int Shown() { return std::stoi(top().txtGold->text); }
    DestroyGunButton& button(int i) { return *top().DestroyGunButtonList[static_cast<std::size_t>(i)]; }
    bool Up(int i) { return button(i).gameObject().activeSelf(); }
    bool Cartridge(int i) { return button(i).destroyCartridgeUI->activeSelf(); }

    AimGame g;
};

TEST_F(TopBarTest, CoinsRollOnFromTheValueOnScreenAndTheIconPulses) {
    // Brings the stored balance and the roll's running value both to 100, so the first roll has a
    // known start.
    data().SetGold(100);
    top().UpdateUiGold(TypeItem::Coin);
    top().tmpCoin = 100;
    wallet().AddGold(300, "test");
    g.Run(4);
    EXPECT_GT(top().transCoin->localScale().x, 1.2f) << "the coin icon pulses";
    // Nine frames in all, 0.15 s at 60 a second. Half-way from 100 to 400 is 250; the bounds of
    // 150 and 350 leave room for the curve of the roll.
    g.Run(5); // 0.15 s: half-way
    const int midway = Shown();
    EXPECT_GT(midway, 150);
    EXPECT_LT(midway, 350);

    // Added while the first roll is still running. One frame later the text must not have dropped
    // below the midway value, nor have jumped towards 1000.
    wallet().AddGold(600, "test"); // 1000 now
    g.Run(1);
    EXPECT_GE(Shown(), midway) << "the second roll starts where the first one stood";
    EXPECT_LT(Shown(), 500);
    // Longer than the 0.3 s of a whole roll, so text, running value and icon size must all have
    // settled.
    g.Seconds(0.35);
    EXPECT_EQ(top().txtGold->text, "1000");
    EXPECT_EQ(top().tmpCoin, 1000);
    EXPECT_NEAR(top().transCoin->localScale().x, 1.0f, 1e-4f);

    // A write straight to the store is not announced: the roll ends on the stored balance.
    wallet().AddGold(10, "test");
    // The roll started by the 10 coins is heading for 1010 when the store changes beneath it. It
    // must finish on 2000, so the end value is read from the store and not fixed at the start.
    data().SetGold(2000);
    g.Seconds(0.4);
    EXPECT_EQ(top().txtGold->text, "2000");
}

TEST_F(TopBarTest, OneNewKeyDropsTheKeyPanelAndSeveralDoNot) {
    engine::RectTransform& panel = *top().objKey;
    const float rest = panel.anchoredPosition.y;
    ASSERT_FLOAT_EQ(rest, UiTop::kKeyPanelUp);
    // Three keys at once change the balance but send the bar no notice, so neither the panel nor
    // the icons move.
    wallet().AddKey(3, "test");
    g.Seconds(1.0);
    EXPECT_FLOAT_EQ(panel.anchoredPosition.y, rest);
    EXPECT_EQ(top().listImgKeys[2]->sprite.id(), "sprites/icons/KeyEmpty") << "no notification, no refresh";

    // A single key is announced. The icons refresh at once, before any frame, and then show the
    // three earlier keys as well.
    wallet().AddKey(1, "test");
    EXPECT_EQ(top().listImgKeys[2]->sprite.id(), "sprites/icons/KeyOwned");
    // The times add up from the key: down at 1.05 s, still below its rest at 2.55 s, and back up
    // at 3.55 s.
    g.Seconds(1.05);
    EXPECT_NEAR(panel.anchoredPosition.y, UiTop::kKeyPanelDown, 1.0f);
    g.Seconds(1.5);
    EXPECT_LT(panel.anchoredPosition.y, UiTop::kKeyPanelUp - 1.0f) << "it waits a second down, then slides";
    g.Seconds(1.0);
    EXPECT_NEAR(panel.anchoredPosition.y, UiTop::kKeyPanelUp, 1.0f);
}

TEST_F(TopBarTest, TheWalletListenerGoesWithTheTopBar) {
    ASSERT_FALSE(data().actionUITop.empty());
    // The object goes away at the end of a frame, so one frame must run before the listener is
    // checked.
    engine::Object::Destroy(&top().gameObject());
    g.Run(1);
    EXPECT_TRUE(data().actionUITop.empty());
    // With the bar gone these would call into a destroyed object if its listener had stayed; the
    // wallet itself must keep counting.
    wallet().AddGold(5, "test");
    wallet().AddKey(1, "test");
    EXPECT_EQ(wallet().GetKey(), 1);
}

struct GunCase {
    GunTypeName gun;
    std::array<bool, 3> shown;
    int cartridge; // the button showing its counter, or -1
    bool animated; // the first showing (normal gun) started the pulse
};

// Joins the top bar helpers with a GunCase parameter, so the test body runs once for each gun
// listed below.
class DestroyButtonsByGun : public TopBarTest, public ::testing::WithParamInterface<GunCase> {};

TEST_P(DestroyButtonsByGun, TheStoredGunPicksTheButtons) {
    const GunCase c = GetParam();
    // Leave every button in the state of a used one, so the reset shows.
    top().ShowDestroyButton(true);
    // Hidden and showing its counter is the opposite of a fresh offer, so the checks pass only if
    // the next showing sets each button again.
    for (int i = 0; i < 3; ++i) {
        button(i).gameObject().SetActive(false);
        button(i).ShowCartridge();
    }
    data().SetCurrentGun(c.gun);
    data().SetDestroyBulletAmount(2);
    top().ShowDestroyButton(true);
    EXPECT_TRUE(top().IsDestroyButtonShown());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Up(i), c.shown[i]) << "button " << i;
        EXPECT_EQ(Cartridge(i), i == c.cartridge) << "button " << i;
        // The counter and the offer picture exclude each other on a button.
        EXPECT_EQ(button(i).destroyGunButtonImg->gameObject().activeSelf(), i != c.cartridge);
        EXPECT_EQ(button(i).IsAnimating(), c.animated) << "button " << i;
    }
    // Only a borrowed gun has a counter; with two shots stored it reads two of three.
    if (c.cartridge >= 0) {
        EXPECT_EQ(button(c.cartridge).amountTxt->text, "2/3");
    }
    top().ShowDestroyButton(false);
    EXPECT_FALSE(top().IsDestroyButtonShown());
}

// Cannon, Plasma and Bazooka each keep just their own button, at 0, 1 and 2. Normal and B52 belong
// to none of the three, so all the offers appear, without a counter.
INSTANTIATE_TEST_SUITE_P(Guns, DestroyButtonsByGun,
                         ::testing::Values(GunCase{GunTypeName::Normal, {true, true, true}, -1, true},
                                           GunCase{GunTypeName::Cannon, {true, false, false}, 0, false},
                                           GunCase{GunTypeName::Plasma, {false, true, false}, 1, false},
                                           GunCase{GunTypeName::Bazooka, {false, false, true}, 2, false},
                                           GunCase{GunTypeName::B52, {true, true, true}, -1, true}));

TEST_F(TopBarTest, ADestroyGunVideoLendsItsGunWithThreeShots) {
    data().SetCurrentGun(GunTypeName::Normal);
    top().ShowDestroyButton(true);
    DestroyGunButton& plasma = button(1);
    // Guards the index used above: the checks below mean something only if button 1 lends the
    // Plasma gun.
    ASSERT_EQ(plasma.GunTypeName, GunTypeName::Plasma);

    // Stays offline for the rest of the test, which the last check relies on.
    g.runtime->adNetwork()->ForceOnline(false);
    engine::PointerEventData tap;
    plasma.OnPointerDown(tap); // the lobby takes the tap
    EXPECT_EQ(PopupDialogCanvas::Instance()->text->text, "No Internet!");
    EXPECT_EQ(data().GetCurrentGun(), GunTypeName::Normal) << "nothing is lent without the video";
    PopupDialogCanvas::Instance()->Hide();

    // Delivers the reward directly in place of watching a video, so the lending is tested apart
    // from the ad network.
    plasma.OnReward();
    EXPECT_EQ(data().GetCurrentGun(), GunTypeName::Plasma);
    EXPECT_EQ(data().GetDestroyBulletAmount(), 3);
    EXPECT_TRUE(Up(1));
    EXPECT_FALSE(Up(0));
    EXPECT_FALSE(Up(2));
    EXPECT_TRUE(Cartridge(1));
    EXPECT_EQ(plasma.amountTxt->text, "3/3");
    // The pulse has to stop with the loan and leave the button at its fixed size of 0.8, not at
    // whatever scale the animation had reached.
    EXPECT_FALSE(plasma.IsAnimating());
    EXPECT_NEAR(plasma.transform().localScale().x, 0.8f, 1e-4f);

    // In play, while the gun reloads after a shot, the tap is not taken.
    g.gm().StartCurrentLevel();
    // Gives the level's opening warning time to end before the shot.
    g.Seconds(2.0);
    // Pressing, holding for 0.6 s and letting go fires one shot; the assertion below confirms the
    // player really is locked while reloading.
    g.Down();
    g.Seconds(0.6);
    g.Up();
    g.Run(2);
    ASSERT_FALSE(g.player().IsInteractive);
    // The network is still offline, so a tap that was taken would bring up the "No Internet!"
    // dialog. No dialog means the tap was ignored.
    plasma.OnPointerDown(tap);
    EXPECT_FALSE(PopupDialogCanvas::Instance()->IsShow());
}

TEST_F(TopBarTest, TheFirstLevelsWarningHidesTheCountersUntilItEnds) {
    LevelManager* level = g.levelManager;
    ASSERT_NE(level, nullptr);
    // Without a warning in the level the checks below would test nothing, so this stops the test
    // early.
    ASSERT_TRUE(level->IsShowWarning) << "the first shipped level warns of its monster";
    EXPECT_FALSE(top().IsInfoShown()) << "the lobby has no counters";
    EXPECT_FALSE(top().IsReplayShown());
    EXPECT_TRUE(top().IsSettingShown());

    g.gm().StartCurrentLevel();
    // Two frames are enough for the popup to appear. While it is up the time display shows, but
    // the counters and the coin group must not.
    g.Run(2);
    EXPECT_TRUE(top().WarningPopup->gameObject().activeSelf());
    EXPECT_FALSE(top().IsInfoShown());
    EXPECT_FALSE(top().IsCoinGroupShown());
    EXPECT_TRUE(top().IsTimeShown());
    EXPECT_FALSE(top().IsSettingShown());
    g.Seconds(2.0);
    EXPECT_FALSE(top().WarningPopup->gameObject().activeSelf());
    EXPECT_TRUE(top().IsInfoShown()) << "the counters come back with the popup's end";
    EXPECT_TRUE(top().IsCoinGroupShown());
    EXPECT_TRUE(top().IsReplayShown());
    // No enemy has fallen yet, so both numbers are the level's full count; with five enemies the
    // text would be "5/5".
    EXPECT_EQ(top().InfoText(1),
              std::to_string(level->EnemyAmount) + "/" + std::to_string(level->EnemyAmount));
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(g.errors.empty()) << g.errors.front();
}

} // namespace
