/*
 * Checks the tween shortcuts for transforms against real game objects in a running engine. The
 * shortcuts take no manager; their tweens advance through the subsystem's manager, which is
 * installed as the current one. Most tests step that manager directly for exact times, while the
 * last one goes through engine ticks to cover the link between frame time, time scale and tweens.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSubsystem.h"

namespace engine::test {
namespace {

void ExpectVec(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// A running engine with the tween subsystem; Step drives the tweens directly for exact times.
class TransformTweenTest : public ::testing::Test {
protected:
    void Step(float dt) { tweens.manager().Update(UpdateType::Normal, dt, dt); }

    // Declaration order matters: the engine must exist before the subsystem that takes it by
    // reference, and it is destroyed after it.
    Engine engine;
    TweenSubsystem tweens{engine};
    Transform& a = GameObject::Create("a")->transform();
    Transform& b = GameObject::Create("b")->transform();
};

TEST_F(TransformTweenTest, SubsystemInstallsItsManagerAsCurrent) {
    EXPECT_EQ(&TweenManager::Current(), &tweens.manager());
}

// The child starts at world (10, 0, 0) through its parent, so Move changes y alone and the local
// position at half time is (0, 2, 0).
TEST_F(TransformTweenTest, MovesWorldAndLocalPositions) {
    Transform& child = GameObject::Create("child", &a)->transform();
    a.SetPosition({10, 0, 0});
    TransformTweens::Move(child, {10, 4, 0}, 1.0f).SetEase(Ease::Linear);
    TransformTweens::LocalMove(b, {0, 0, 2}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    ExpectVec(child.position(), {10, 2, 0}); // world space under a moved parent
    ExpectVec(child.localPosition(), {0, 2, 0});
    ExpectVec(b.localPosition(), {0, 0, 1});
}

TEST_F(TransformTweenTest, AxisMoveKeepsOtherAxesLive) {
    b.SetLocalPosition({1, 2, 3});
    TransformTweens::MoveY(b, 6.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    b.SetLocalPosition({7, b.localPosition().y, 3});
    Step(0.25f);
    ExpectVec(b.position(), {7, 5, 3});
}

// From 350 to 10 the short way is +20, so half time is 360 degrees, the identity. The long way
// would be at 180.
TEST_F(TransformTweenTest, LocalRotateTakesTheShortWayPerAxis) {
    a.SetLocalEulerAngles({0, 350, 0});
    TransformTweens::LocalRotate(a, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_TRUE(a.localRotation() == Quaternion::identity());
}

TEST_F(TransformTweenTest, RotateQuaternionAndScale) {
    TransformTweens::RotateQuaternion(a, Quaternion::Euler(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    TransformTweens::Scale(b, 3.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_TRUE(a.rotation() == Quaternion::Euler(0, 45, 0));
    ExpectVec(b.localScale(), {2, 2, 2});
}

// Ten swings per second over 0.3 s make three segments of 0.05, 0.1 and 0.15 s, so the first step
// lands on the full punch, 2 + 0.2.
TEST_F(TransformTweenTest, PunchScaleEndsOnTheStart) {
    b.SetLocalScale({2, 2, 2});
    Tween t = TransformTweens::PunchScale(b, {0.2f, 0.2f, 0.2f}, 0.3f);
    Step(0.05f);
    ExpectVec(b.localScale(), {2.2f, 2.2f, 2.2f});
    Step(0.25f);
    ExpectVec(b.localScale(), {2, 2, 2});
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TransformTweenTest, KillTweensMatchesOnlyThisTransform) {
    TransformTweens::Move(a, {1, 1, 1}, 1.0f);
    TransformTweens::Scale(a, 2.0f, 1.0f);
    Tween other = TransformTweens::Move(b, {1, 1, 1}, 1.0f);
    EXPECT_EQ(TransformTweens::KillTweens(a), 2);
    EXPECT_EQ(TransformTweens::KillTweens(a), 0);
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TransformTweenTest, DestroyedTransformEndsItsTweenQuietly) {
    GameObject* doomed = GameObject::Create("doomed");
    int calls = 0;
    Tween t =
        TransformTweens::Move(doomed->transform(), {5, 0, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnKill([&] {
            ++calls;
        });
    Step(0.25f);
    // The first step already counted one update, so the counter is cleared to watch what happens
    // after destruction.
    calls = 0;
    Object::DestroyImmediate(doomed);
    Step(0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TransformTweenTest, EngineFrameAdvancesNormalTweensAndIndependentOnesIgnoreTimeScale) {
    TransformTweens::MoveX(a, 1.0f, 1.0f).SetEase(Ease::Linear);
    TransformTweens::MoveX(b, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    for (int i = 0; i < 30; ++i) {
        engine.Tick(Engine::kHeadlessDelta);
    }
    EXPECT_NEAR(a.position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(b.position().x, 0.5f, 1e-3f);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 15; ++i) {
        engine.Tick(Engine::kHeadlessDelta);
    }
    EXPECT_NEAR(a.position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(b.position().x, 0.75f, 1e-3f);
    // The scale is set through a static call, so it is put back for later tests. The checks above
    // are EXPECTs, which do not return early, so this line runs even when they fail.
    Time::SetTimeScale(1.0f);
}

} // namespace
} // namespace engine::test
