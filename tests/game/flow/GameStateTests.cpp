// What the game states do with the player on the shipped game: which entries replace the gun,
// when the aim area takes touches, the destroy-gun level and the lobby's tutorial hints.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/GamepadInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/combat/guns/DestroyGun.h"
#include "game/combat/guns/NormalGun.h"
#include "game/ui/UiController.h"
#include "tests/game/combat/player/AimGame.h"

namespace {

// Names the two moments that can replace the player's gun: loading a level, which enters its
// lobby, and starting the level already loaded.
enum class Entry { Lobby, Play };

// One row of the gun table: the kind of gun stored in the player's data, the entry taken with that
// gun in hand, and whether a new gun object must come out of it.
struct GunCase {
    const char* name;
    Entry entry;
    GunTypeName stored;
    bool replaced;
};

class GunReloadTest : public ::testing::TestWithParam<GunCase> {};

TEST_P(GunReloadTest, TheEntryReplacesTheGunOnlyForItsOwnKindOfGun) {
    const GunCase c = GetParam();
    AimGame g;
    PlayerController& pc = g.player();
    // The stored kind has to be set before any gun is made, because the final check expects the
    // gun in hand to match it whether or not it was replaced.
    g.data().SetCurrentGun(c.stored);
    if (c.entry == Entry::Lobby) {
        // Leaving play let the gun go; one is made by hand to see whether the entry keeps it.
        g.StartPlay();
        // The lobby path has to come out of a finished level, so the test plays, wins and waits
        // 0.6 s for the end-game state before it makes a gun.
        g.levelManager->EndGame(LevelResult::Win);
        g.Seconds(0.6);
        ASSERT_EQ(g.state(), static_cast<int>(GameState::END_GAME));
        pc.LoadGun();
    } else {
        pc.LoadGun();
    }
    // This reference does not keep the gun alive: it turns empty once the gun is destroyed, and
    // the check on `!before` relies on that.
    const engine::Ref<BaseGun> before = pc.SniperGun;
    ASSERT_TRUE(before);
    if (c.entry == Entry::Lobby)
        ASSERT_NE(g.Load(LevelType::NormalLevel, 1), nullptr);
    else
        g.gm().StartCurrentLevel();
    ASSERT_TRUE(pc.SniperGun);
    EXPECT_EQ(!before, c.replaced) << "the old gun object is gone when replaced";
    // Complements the check above: a kept gun must be the very same object, not a fresh one of the
    // same kind.
    EXPECT_EQ(pc.SniperGun.get() != before.get(), c.replaced);
    const bool normal = dynamic_cast<NormalGun*>(pc.SniperGun.get()) != nullptr;
    // Cannon and Plasma both count simply as not normal here, so the table needs no class for each
    // destroy gun.
    EXPECT_EQ(normal, c.stored == GunTypeName::Normal);
}

// The two entries mirror each other: the lobby replaces a destroy gun and keeps the rifle, while
// play replaces the rifle and keeps a destroy gun.
INSTANTIATE_TEST_SUITE_P(
    Cases, GunReloadTest,
    ::testing::Values(GunCase{"LobbyWithADestroyGun", Entry::Lobby, GunTypeName::Cannon, true},
                      GunCase{"LobbyWithTheRifle", Entry::Lobby, GunTypeName::Normal, false},
                      GunCase{"PlayWithTheRifle", Entry::Play, GunTypeName::Normal, true},
                      GunCase{"PlayWithADestroyGun", Entry::Play, GunTypeName::Plasma, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameStateTest, TheAimAreaTakesTouchesOnlyInPlay) {
    AimGame g;
    PlayerController& pc = g.player();
    engine::EventSystem& events = *g.runtime->events();
    // Presses for one frame, releases, and reports whether the player recorded exactly that point.
    // Each call below uses a new x (500, 510, 520, 530), so a position left from an earlier touch
    // cannot pass for a new one.
    auto touch = [&](float x, float y) {
        g.Down(x, y);
        g.Run(1);
        g.Up(x, y);
        g.Run(1);
        return pc.lastMousePosition.x == x && pc.lastMousePosition.y == y;
    };
    EXPECT_NE(events.RaycastTop({540, 1100}), &pc.TapArea->gameObject());
    EXPECT_FALSE(touch(500, 1100)) << "the lobby";
    g.StartPlay();
    EXPECT_EQ(events.RaycastTop({540, 1100}), &pc.TapArea->gameObject());
    EXPECT_TRUE(touch(510, 1100)) << "play";
    g.levelManager->EndGame(LevelResult::Lose);
    g.Seconds(0.6);
    EXPECT_FALSE(pc.gameObject().activeSelf()) << "the end of the level hides the player";
    EXPECT_FALSE(touch(520, 1100)) << "the end-game state";
    g.Seconds(2.0);
    ASSERT_NE(g.Load(LevelType::NormalLevel, 1), nullptr);
    EXPECT_FALSE(touch(530, 1100)) << "the next lobby";
}

TEST(GameStateTest, LeavingPlayResetsTheViewAndHidesTheScope) {
    AimGame g;
    g.StartPlay();
    PlayerController& pc = g.player();
    // The finger stays down while the level ends, so the scope and the readiness to shoot must be
    // cleared by leaving play and not by a release.
    g.Down();
    g.Seconds(0.5);
    ASSERT_TRUE(pc.CanShoot);
    g.levelManager->EndGame(LevelResult::Lose);
    g.Seconds(0.6);
    EXPECT_FALSE(pc.scopeOverlay->gameObject().activeSelf());
    EXPECT_FALSE(pc.CanShoot);
    EXPECT_FALSE(pc.IsInteractive);
    EXPECT_EQ(pc.SniperGun.get(), nullptr);
    EXPECT_FLOAT_EQ(g.camera().fieldOfView, PlayerController::kResetFieldOfView);
}

TEST(GameStateTest, TheGamepadTriggerIsAFingerOnTheAimAreaAndTheStickTurnsTheView) {
    AimGame g;
    PlayerController& pc = g.player();
    engine::GamepadInput& pad = *g.runtime->gamepad();
    pad.SetTrigger(1);
    g.Seconds(0.5);
    EXPECT_FALSE(pc.m_ispointDown) << "the lobby's aim area takes no press";
    // The trigger is let go before play starts, so the pull that follows is a fresh press and not
    // one held over from the lobby.
    pad.SetTrigger(0);
    g.StartPlay();
    pad.SetTrigger(1);
    g.Seconds(0.5);
    EXPECT_TRUE(pc.CanShoot);
    pad.SetTrigger(0);
    g.Run(1);
    EXPECT_NE(g.gun()->bulletObj.get(), nullptr) << "the release fired";

    engine::Transform& cam = g.camera().transform();
    // Starting from yaw 0 makes the angle read below equal to the turn itself. At 60 degrees a
    // second, 30 frames of 1/60 s give 30 degrees, and the tolerance covers about one frame more
    // or less.
    cam.SetRotation(engine::Quaternion::Euler(10, 0, 0));
    pad.SetStick({1, 0});
    g.Run(30);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, cam.eulerAngles().y), 30.0f, 1.5f) << "60 degrees a second";
    // The stick is still pushed fully right here, so the stopped time scale is what must hold the
    // view still.
    engine::Time::SetTimeScale(0);
    const float yaw = cam.eulerAngles().y;
    g.Run(30);
    EXPECT_NEAR(cam.eulerAngles().y, yaw, 1e-3f) << "no turning while paused";
    // Time has to run again before the small tilt is tried, or the pause alone would keep the yaw
    // unchanged and the dead zone would go untested.
    engine::Time::SetTimeScale(1);
    pad.SetStick({0.1f, 0.1f});
    g.Run(10);
    EXPECT_NEAR(cam.eulerAngles().y, yaw, 1e-3f) << "inside the dead zone";
    pad.Release();
}

// The window hands the stick to both the aim and the UI focus: the lobby's buttons take it,
// play's aim area keeps it to itself.
TEST(GameStateTest, TheStickMovesTheFocusInTheLobbyAndOnlyAimsInPlay) {
    AimGame g;
    engine::FocusNavigation& focus = g.runtime->events()->focus();
    g.Seconds(6.0); // the start-up cover takes every tap until then
    // Gives one stick value to both receivers for two frames, then centres both for a frame so
    // that no tilt carries over into the next step.
    auto flick = [&](engine::Vector2 stick) {
        focus.SetStick(stick);
        g.runtime->gamepad()->SetStick(stick);
        g.Run(2);
        focus.SetStick({});
        g.runtime->gamepad()->SetStick({});
        g.Run(1);
    };
    flick({0, -1});
    engine::Selectable* lobbyButton = focus.selected();
    ASSERT_NE(lobbyButton, nullptr) << "a lobby button has the focus";
    EXPECT_TRUE(focus.highlightVisible());

    g.StartPlay();
    // Drops the focus left from the lobby, so a selection found after the flick could only have
    // come from the stick.
    focus.Select(nullptr);
    engine::Transform& cam = g.camera().transform();
    const float yaw = cam.eulerAngles().y;
    flick({1, 0});
    EXPECT_EQ(focus.selected(), nullptr) << "the aim area has the stick";
    EXPECT_NE(cam.eulerAngles().y, yaw) << "and turns the view";
}

// The stored reward count names the level that offers the buttons. Loading level 6 as a replay
// uses up the replay flag, so loading it again counts as an ordinary visit and offers them.
// Winning then moves the count from 6 to 12.
TEST(GameStateTest, TheDestroyGunLevelOffersItsButtonsUnlessReplayedAndMovesSixLevelsOnWhenWon) {
    AimGame g;
    ASSERT_EQ(g.data().GetDestroyGunRewardCount(), 6);
    g.gm().IsReplay = true;
    ASSERT_NE(g.Load(LevelType::NormalLevel, 6), nullptr);
    EXPECT_FALSE(g.data().GetHasDestroyButtonShow()) << "a replay does not offer the buttons again";
    EXPECT_FALSE(g.gm().IsReplay);
    LevelManager* level = g.Load(LevelType::NormalLevel, 6);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(g.data().GetHasDestroyButtonShow());
    EXPECT_TRUE(g.gm().UiController()->UiTop->IsDestroyButtonShown());
    g.StartPlay();
    level->EndGame(LevelResult::Win);
    g.Seconds(0.6);
    EXPECT_EQ(g.data().GetDestroyGunRewardCount(), 12);
}

// The first two fields are the input, the level and whether the tutorial was already stored as
// shown; the other three are what the lobby must show and store.
struct HintCase {
    int level;
    bool tutorialShownBefore;
    bool topHint;
    bool upgradeTutorial;
    bool tutorialStored;
};

class LobbyHintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(LobbyHintTest, TheLobbyShowsTheHintOfItsLevel) {
    const HintCase c = GetParam();
    AimGame g;
    g.data().SetTutHand(c.tutorialShownBefore);
    UiMainLobby& lobby = *g.gm().UiController()->UiMainLobby;
    UiTop& top = *g.gm().UiController()->UiTop;
    // The boot lobby (a fresh install's level 1) showed its own hints.
    lobby.ShowUpgradeReward(false, false);
    // Both hints are hidden first, so whatever is visible after the load was put there by the
    // load.
    top.ShowTutUI(false);
    ASSERT_NE(g.Load(LevelType::NormalLevel, c.level), nullptr);
    EXPECT_EQ(top.IsTutShown(), c.topHint);
    EXPECT_EQ(lobby.IsUpgradeTutorialShown(), c.upgradeTutorial);
    EXPECT_EQ(g.data().GetTutHand(), c.tutorialStored);
    // Runs for every row, so play must also leave the hint hidden where the lobby did not show it.
    g.gm().StartCurrentLevel();
    EXPECT_FALSE(top.IsTutShown()) << "play hides the hint";
}

// Level 1 shows the top hint and stores nothing. Level 2 shows the upgrade tutorial once and
// stores that, so its second row shows nothing. Level 3 shows neither.
INSTANTIATE_TEST_SUITE_P(Levels, LobbyHintTest,
                         ::testing::Values(HintCase{1, false, true, false, false},
                                           HintCase{2, false, false, true, true},
                                           HintCase{2, true, false, false, true},
                                           HintCase{3, false, false, false, false}));

} // namespace
