// The player controller on the shipped game: touches through the event system raise the scope,
// aim and fire; the game states switch the aim area and replace the gun.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Text.h"
#include "game/combat/guns/DestroyGun.h"
#include "game/combat/guns/NormalGun.h"
#include "game/ui/UiController.h"
#include "tests/game/combat/player/AimGame.h"

namespace {

using engine::Vector3;

// Compares component by component with a strict limit, so a NaN in either vector counts as not
// near. Angles are not wrapped: 359.9999 and 0 are far apart here, and DeltaAngle is used where
// that matters.
bool Near(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

// Position and rotation are both read relative to the parent, so movement of the parent doesn't
// count. The rotation may differ by less than a hundredth of a degree.
bool AtRest(const BaseGun& gun) {
    return Near(gun.transform().localPosition(), BaseGun::kRestPosition) &&
           engine::Quaternion::Angle(gun.transform().localRotation(), engine::Quaternion::identity()) < 0.01f;
}

// The two cases release at different stages of raising the scope: 3 frames are 0.05 s and 15
// frames are 0.25 s. Both lie well before the 0.5 s after which the next test finds the scope up.
struct TapCase {
    const char* name;
    int heldFrames; // frames between the press and the release
};

class QuickTapTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(QuickTapTest, ReleaseBeforeTheScopeIsUpFiresNothingAndHandsTheInputBack) {
    AimGame g;
    g.StartPlay();
    PlayerController& pc = g.player();
    ASSERT_TRUE(pc.IsInteractive) << "the first reload ends the wait";
    ASSERT_NE(g.gun(), nullptr);
    g.Down();
    g.Run(GetParam().heldFrames);
    // Fatal, because a scope that is already up would make the release a real shot, and the checks
    // below would then describe another situation.
    ASSERT_FALSE(pc.CanShoot) << "still raising";
    g.Up();
    // Gives the gun, the overlay and the field of view 0.2 s to return before their final state is
    // checked.
    g.Run(12);
    EXPECT_EQ(g.gun()->bulletObj.get(), nullptr) << "no bullet was spawned";
    EXPECT_FALSE(pc.CanShoot);
    EXPECT_TRUE(pc.IsInteractive);
    EXPECT_FALSE(pc.scopeOverlay->gameObject().activeSelf());
    EXPECT_NEAR(g.camera().fieldOfView, pc._FOVcache, 1e-3f);
    EXPECT_TRUE(g.gun()->gameObject().activeSelf());
    EXPECT_TRUE(AtRest(*g.gun()));
}

// The last argument turns each case's name into part of the test's name. The framework accepts
// only unique names of letters, digits and underscores, so new cases must keep to that.
INSTANTIATE_TEST_SUITE_P(Release, QuickTapTest,
                         ::testing::Values(TapCase{"WhileTheGunMoves", 3},
                                           TapCase{"WhileTheScopeFadesIn", 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerControllerTest, HoldingUntilTheScopeIsUpThenReleasingFiresOnceAndReloads) {
    AimGame g;
    g.StartPlay();
    PlayerController& pc = g.player();
    g.Down();
    g.Seconds(0.5);
    EXPECT_TRUE(pc.CanShoot);
    EXPECT_NEAR(g.camera().fieldOfView, pc._FOVscoped, 1e-3f);
    EXPECT_TRUE(pc.scopeOverlay->gameObject().activeSelf());
    EXPECT_FALSE(g.gun()->gameObject().activeSelf()) << "the gun is lowered out of the view";
    g.Up();
    // The bullet must exist one frame after the release. The reload is timed from about here as
    // well.
    g.Run(1);
    engine::GameObject* bullet = g.gun()->bulletObj.get();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->layer(), 26);
    EXPECT_FALSE(pc.IsInteractive) << "reloading";
    EXPECT_FALSE(pc.scopeOverlay->gameObject().activeSelf());
    // With the single frame above this makes 61 frames, about 1.02 s, just short of the 1.1 s
    // reload. The 0.2 s that follow bring it to 73 frames, about 1.22 s, so the two checks enclose
    // the end of the reload.
    g.Seconds(1.0);
    EXPECT_FALSE(pc.IsInteractive) << "the reload takes 1.1 s";
    g.Seconds(0.2);
    EXPECT_TRUE(pc.IsInteractive);
    EXPECT_TRUE(AtRest(*g.gun()));
    EXPECT_NEAR(g.camera().fieldOfView, pc._FOVcache, 1e-3f);
}

TEST(PlayerControllerTest, TapDuringTheReloadSnapsTheGunToRestAndGivesTheInputBack) {
    AimGame g;
    g.StartPlay();
    PlayerController& pc = g.player();
    g.Down();
    g.Seconds(0.5);
    g.Up();
    g.Run(15); // a quarter of a second into the reload
    ASSERT_FALSE(pc.IsInteractive);
    // Shows that the reload has really moved the gun, without which finding it at rest later would
    // prove nothing.
    ASSERT_FALSE(AtRest(*g.gun()));
    // Remembers the bullet of the first shot. Another shot would put a new object in bulletObj,
    // and the comparison at the end would fail.
    const engine::Ref<engine::GameObject> shot = g.gun()->bulletObj;
    g.Down();
    g.Run(1);
    EXPECT_FALSE(pc.CanShoot) << "a press while reloading waits";
    g.Up();
    g.Run(1);
    EXPECT_TRUE(pc.IsInteractive);
    EXPECT_TRUE(AtRest(*g.gun()));
    g.Seconds(1.0);
    EXPECT_TRUE(AtRest(*g.gun())) << "the rest of the reload was cut off";
    EXPECT_EQ(g.gun()->bulletObj.get(), shot.get()) << "no second shot";
}

TEST(PlayerControllerTest, ATouchWhileTheWarningShowsRaisesTheScopeOnceItEnds) {
    AimGame g;
    g.gm().StartCurrentLevel();
    // Shorter than the wait in StartPlay, yet just over the 1.1 s a reload takes, so that the
    // warning flag alone holds the scope back.
    g.Seconds(1.2);
    PlayerController& pc = g.player();
    pc.IsShowEnemyPopup = true; // what the level's monster warning sets
    g.Down();
    // The same hold raises the scope when no warning shows, so CanShoot staying false is due to
    // the flag.
    g.Seconds(0.5);
    EXPECT_FALSE(pc.CanShoot);
    // No second press follows. The finger has stayed down since before, and that one press has to
    // take effect by itself.
    pc.IsShowEnemyPopup = false;
    g.Seconds(0.5);
    EXPECT_TRUE(pc.CanShoot) << "the pending press raises the scope";
}

// The first two flags are written straight into the game manager, and the last says whether the
// view should turn under them.
struct TurnCase {
    const char* name;
    bool started;
    bool interstitial;
    bool turns;
};

class DragTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(DragTest, DragTurnsTheViewOnlyInAStartedLevelWithNoAdvertUp) {
    AimGame g;
    g.StartPlay();
    // Set after StartPlay, which starts the level and would otherwise have the last word on these
    // flags.
    g.gm().IsStartGame = GetParam().started;
    g.gm().IsShowInterIngame = GetParam().interstitial;
    const Vector3 before = g.camera().transform().eulerAngles();
    g.Down();
    g.Run(1);
    // Canvas y grows upwards, so lowering y moves the finger down. Twenty steps of 12 and 4 make a
    // drag of 240 to the right and 80 down.
    float x = AimGame::kCenterX, y = AimGame::kCenterY;
    for (int i = 0; i < 20; ++i) {
        x += 12.0f;
        y -= 4.0f;
        g.Move(x, y);
        g.Run(1);
    }
    const Vector3 after = g.camera().transform().eulerAngles();
    if (GetParam().turns) {
        // DeltaAngle gives the shortest signed turn, so a yaw going from 359 to 1 counts as +2 and
        // not as -358.
        EXPECT_GT(engine::Mathf::DeltaAngle(before.y, after.y), 0.1f) << "dragging right raises the yaw";
        EXPECT_GT(engine::Mathf::DeltaAngle(before.x, after.x), 0.0f) << "dragging down raises the pitch";
        EXPECT_NEAR(after.z, before.z, 1e-3f) << "roll unchanged";
    } else {
        EXPECT_TRUE(Near(before, after));
    }
}

INSTANTIATE_TEST_SUITE_P(States, DragTest,
                         ::testing::Values(TurnCase{"InPlay", true, false, true},
                                           TurnCase{"NotStarted", false, false, false},
                                           TurnCase{"AdvertShown", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerControllerTest, ADragInAPausedFrameNeitherTurnsNorDisturbsTheSmoothing) {
    AimGame g;
    g.StartPlay();
    PlayerController& pc = g.player();
    g.Down();
    g.Run(1);
    g.Move(600, 960);
    g.Run(1);
    // Taken after one ordinary drag step, so that the smoothing has state of its own which the
    // paused frames could disturb.
    const float velocity = pc.velocity;
    const Vector3 before = g.camera().transform().eulerAngles();
    // With a time scale of zero the frames still run but no game time passes. Smoothing that
    // divides by the elapsed time would then yield infinite or NaN values, which would stay in the
    // velocity after the pause.
    engine::Time::SetTimeScale(0);
    for (int i = 1; i <= 10; ++i) {
        g.Move(600.0f + 50.0f * static_cast<float>(i), 960);
        g.Run(1);
    }
    EXPECT_TRUE(Near(g.camera().transform().eulerAngles(), before));
    EXPECT_EQ(pc.velocity, velocity);
    // The last move of the loop goes to 600 + 50 * 10 = 1100. The position has to be followed
    // during the pause even though the view stands still.
    EXPECT_EQ(pc.lastMousePosition.x, 1100.0f) << "the finger's place is kept";
    // The time scale is global, so it is put back here for the rest of this test and for the tests
    // after it.
    engine::Time::SetTimeScale(1);
    // Ten pixels past the remembered 1100. Had the position stayed at 600, this one step would
    // count as 510 pixels and swing the view.
    g.Move(1110, 960);
    g.Run(1);
    const Vector3 after = g.camera().transform().eulerAngles();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y));
    const float turned = engine::Mathf::DeltaAngle(before.y, after.y);
    EXPECT_GT(turned, 0.0f);
    EXPECT_LT(turned, 1.0f) << "only the 10 px since the pause count";
}

// The same finger sweep (300 px to the right over half a second) at 30, 60 and 120 frames a
// second, each drawn frame bringing its share of the motion in one or two drag steps.
TEST(PlayerControllerTest, ADragTurnsTheViewAlikeAtAnyFrameRate) {
    struct Rate {
        int fps;
        int stepsPerFrame;
    };
    std::vector<float> turns;
    // A new game for every rate starts each sweep from the same view and smoothing state. The 60
    // fps case with two steps checks that splitting one frame's motion doesn't change the turn.
    for (Rate rate : {Rate{30, 1}, Rate{60, 1}, Rate{60, 2}, Rate{120, 1}}) {
        AimGame g;
        g.StartPlay();
        const float before = g.camera().transform().eulerAngles().y;
        g.Down(400, 960);
        g.Run(1);
        const int frames = rate.fps / 2;
        // Splits the 300 px evenly: 20 a step at 30 fps, 10 at 60 fps, and 5 both at 60 fps with
        // two steps and at 120 fps.
        const float perStep = 300.0f / static_cast<float>(frames * rate.stepsPerFrame);
        float x = 400;
        for (int f = 0; f < frames; ++f) {
            for (int s = 0; s < rate.stepsPerFrame; ++s)
                g.Move(x += perStep, 960);
            // Ticks the engine directly because the frame length varies here, while the Seconds
            // helper counts on 60 frames a second.
            g.runtime->engine()->Tick(1.0 / rate.fps);
        }
        turns.push_back(engine::Mathf::DeltaAngle(before, g.camera().transform().eulerAngles().y));
        g.Up(x, 960);
    }
    // The entry at index 1, 60 fps with one step, is the reference for the others. Without this
    // check four views that never turned would count as alike.
    ASSERT_GT(turns[1], 1.0f) << "the sweep turns the view";
    for (float t : turns)
        EXPECT_NEAR(t, turns[1], 0.15f * turns[1]) << "turns at 30, 60 (one and two steps) and 120 fps";
}

// Angles in degrees. The expected result stays in the same turn as the input angle and is not
// brought back into 0 to 360.
struct ClampCase {
    float angle, min, max, expected;
};

class ClampAngleTest : public ::testing::TestWithParam<ClampCase> {};

// The limits are shifted by whole turns towards the angle before it is clamped. For 330 with
// limits -20 and 30 they become 340 and 390, which gives 340. For 725 with -40 and 40 they become
// 680 and 760, so 725 passes unchanged.
TEST_P(ClampAngleTest, MovesTheAngleNextToTheLimitsBeforeClamping) {
    const ClampCase c = GetParam();
    EXPECT_FLOAT_EQ(PlayerController::ClampAngle(c.angle, c.min, c.max), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Angles, ClampAngleTest,
                         ::testing::Values(ClampCase{350, -20, 30, 350}, // stands for -10
                                           ClampCase{330, -20, 30, 340}, ClampCase{20, -20, 30, 20},
                                           ClampCase{40, -20, 30, 30}, ClampCase{-30, -20, 30, -20},
                                           ClampCase{200, -40, 40, 320}, ClampCase{90, -40, 40, 40},
                                           ClampCase{-400, -40, 40, -400}, ClampCase{725, -40, 40, 725}));

TEST(PlayerControllerTest, DraggingUpFromThreeFiftyStopsAtTheUpperLimit) {
    AimGame g;
    g.StartPlay();
    PlayerController& pc = g.player();
    // Limits on both sides of zero, so the upper one reads as 340 in the camera's 0 to 360 angles.
    // A clamp that compared 350 with 30 directly would throw the view down to the lower limit.
    pc.upCamBound = -20;
    pc.downCamBound = 30;
    const float yaw = g.camera().transform().eulerAngles().y;
    EXPECT_NEAR(pc.AimTo(350, yaw).x, 350, 1e-3f);
    EXPECT_NEAR(g.camera().transform().eulerAngles().x, 350, 1e-2f) << "inside the limits";
    g.Down();
    g.Run(1);
    float y = AimGame::kCenterY, last = 350;
    // Ninety steps of 40 make 3600 px in 1.5 s, meant to push well past the 10 degrees left before
    // the limit.
    for (int i = 0; i < 90; ++i) {
        y += 40.0f;
        g.Move(AimGame::kCenterX, y);
        g.Run(1);
        const float pitch = g.camera().transform().eulerAngles().x;
        // Plain comparison works because the pitch stays between 340 and 350 and so doesn't cross
        // zero. A jump to the lower limit would show as a value that is too small and fail the
        // next check.
        ASSERT_LE(pitch, last + 1e-3f) << "dragging up lowers the pitch";
        ASSERT_GE(pitch, 340 - 1e-2f) << "never past the limit";
        last = pitch;
    }
    // The checks in the loop would also hold for a view that never moved; this one demands that
    // the limit was reached.
    EXPECT_NEAR(last, 340, 1e-2f);
}

TEST(PlayerControllerTest, AimToClampsToTheLimitsAndKeepsTheRoll) {
    AimGame g;
    PlayerController& pc = g.player();
    engine::Transform& cam = g.camera().transform();
    // Starts with a roll of 5 degrees, so that losing the roll can be told from keeping it.
    cam.SetRotation(engine::Quaternion::Euler(10, 0, 5));
    const Vector3 reached = pc.AimTo(80, -170);
    EXPECT_NEAR(reached.x, pc.downCamBound, 1e-3f);
    EXPECT_NEAR(reached.y, pc.leftCamBound, 1e-3f);
    EXPECT_NEAR(reached.z, 5, 1e-3f);
    const Vector3 e = cam.eulerAngles();
    // The camera reports its angles from 0 to 360 while the limits may be negative, so -40 would
    // read as 320. The difference is therefore taken with DeltaAngle, unlike for the values AimTo
    // returns.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(e.x, pc.downCamBound), 0, 1e-2f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(e.y, pc.leftCamBound), 0, 1e-2f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(e.z, 5), 0, 1e-2f);
    // NaN fails every comparison and can slip through a clamp, so AimTo has to turn the request
    // down and return the present angles.
    EXPECT_TRUE(Near(pc.AimTo(std::nanf(""), 0), e, 1e-2f)) << "a broken request leaves the view";
}

// The cartridge display of a destroy-gun button: three slots with a full and a spent shell.
struct Cartridge {
    // Builds the display in the scene and hands it to the player controller, which updates it on
    // each shot. The child order matters: the full shell is child 0 and the spent one child 1, and
    // Shells reads child 0.
    explicit Cartridge(PlayerController& pc) {
        panel = engine::GameObject::Create("Cartridge");
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* slot = engine::GameObject::Create("Slot", &panel->transform());
            engine::GameObject::Create("Full", &slot->transform());
            engine::GameObject::Create("Spent", &slot->transform())->SetActive(false);
            slots.emplace_back(slot);
        }
        button = engine::GameObject::Create("Button")->AddComponent<engine::Image>();
        // Starts hidden, so finding it active after the last shot proves that the controller
        // brought it back.
        button->gameObject().SetActive(false);
        text = engine::GameObject::Create("Amount")->AddComponent<engine::Text>();
        pc.SetUpForCartridge(slots, panel, button, text);
    }
    // One letter per slot from left to right, F while the full shell shows and S once it doesn't.
    // An untouched display reads "FFF".
    std::string Shells() const {
        std::string s;
        for (const auto& slot : slots)
            s += slot->transform().GetChild(0)->gameObject().activeSelf() ? 'F' : 'S';
        return s;
    }
    engine::GameObject* panel;
    std::vector<engine::Ref<engine::GameObject>> slots;
    engine::Image* button;
    engine::Text* text;
};

TEST(PlayerControllerTest, ThreeDestroyShotsCountDownThenTheRifleComesBack) {
    AimGame g;
    g.StartPlay();
    PlayerController& pc = g.player();
    Cartridge cartridge(pc);
    UiTop& top = *g.gm().UiController()->UiTop;
    top.ShowSelectedDestroyButton(GunTypeName::Cannon); // as a tapped cannon button leaves the bar
    pc.ChangeToDestroyGun(GunTypeName::Cannon, true);
    EXPECT_FALSE(g.levelManager->IsSlowMotion);
    EXPECT_EQ(g.data().GetDestroyBulletAmount(), 3);
    ASSERT_NE(dynamic_cast<DestroyGun*>(g.gun()), nullptr);
    // Starts the new gun's reload by hand. The 1.2 s that follow outlast the 1.1 s it takes, so
    // the first shot finds the input free.
    pc.SniperGun->Preparing();
    g.Seconds(1.2);

    // The shells are used up from the left, one a shot, while the text goes from "2/3" through
    // "1/3" to "0/3".
    const char* shells[] = {"SFF", "SSF", "SSS"};
    for (int shot = 0; shot < 3; ++shot) {
        // Checked before each shot, so a rifle that came back too early is caught. The change may
        // happen only after the third shot.
        ASSERT_NE(dynamic_cast<DestroyGun*>(g.gun()), nullptr) << "shot " << shot;
        g.Shoot();
        EXPECT_EQ(cartridge.text->text, std::to_string(2 - shot) + "/3");
        EXPECT_EQ(cartridge.Shells(), shells[shot]);
    }
    EXPECT_EQ(g.data().GetDestroyBulletAmount(), 0);
    EXPECT_EQ(g.data().GetCurrentGun(), GunTypeName::Normal);
    EXPECT_NE(dynamic_cast<NormalGun*>(g.gun()), nullptr) << "the rifle is back in the hands";
    EXPECT_FALSE(cartridge.panel->activeSelf());
    EXPECT_TRUE(cartridge.button->gameObject().activeSelf());
    for (auto& button : top.DestroyGunButtonList) {
        EXPECT_TRUE(button->gameObject().activeSelf()) << "every offer is back";
        EXPECT_TRUE(button->IsAnimating());
    }
    EXPECT_TRUE(pc.IsInteractive) << "the new gun reloads and hands the input back";
}

TEST(PlayerControllerTest, ChoosingADestroyGunAgainAddsThreeShots) {
    AimGame g;
    PlayerController& pc = g.player();
    // The second argument decides whether the gun is loaded into the hands. The three shots are
    // added in either case.
    pc.ChangeToDestroyGun(GunTypeName::Plasma, false);
    EXPECT_EQ(g.gun(), nullptr) << "not loaded when not asked";
    pc.ChangeToDestroyGun(GunTypeName::Bazooka, true);
    // 3 + 3 = 6 although the two choices name different guns: there is one count, not one per
    // type, and the gun chosen last is the one held.
    EXPECT_EQ(g.data().GetDestroyBulletAmount(), 6);
    // The controller keeps its own copy of the amount, which has to agree with the one in the
    // player's data.
    EXPECT_EQ(pc.m_DestroyBulletAmount, 6);
    auto* gun = dynamic_cast<DestroyGun*>(g.gun());
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->destroyGunType, GunTypeName::Bazooka);
}

} // namespace
