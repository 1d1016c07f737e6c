// The slow motion, the bullet camera's glide and the main camera's hand-over in the last shot,
// on a headless engine with real tweens and routines at 60 frames a second.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "game/combat/bullets/NormalBullet.h"
#include "game/combat/cameras/BulletCameraController.h"
#include "game/combat/cameras/CameraController.h"
#include "game/combat/cameras/TimeController.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "tests/game/combat/CombatWorld.h"

namespace {

// World::Tick counts frames, so durations are written as seconds times this. At normal speed 60
// ticks pass one second of game time, at a time scale of 0.05 only 0.05 s.
constexpr int kFramesPerSecond = 60;

// Rotations are compared by angle, not by component, because a quaternion and its negation
// describe the same rotation.
float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    return engine::Quaternion::Angle(a, b);
}

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each test gets its own CombatWorld, so objects and bullets from one test don't reach the next
// through the fixture.
class Cameras : public ::testing::Test {
protected:
    // An error logged at any point fails the test, even when its own expectations all hold.
    void TearDown() override {
        for (const std::string& e : world.errors)
            ADD_FAILURE() << "logged: " << e;
    }

    // Starts the slow motion as the monster does: the controller's object shown first.
    void SlowDown() {
        world.timeController->gameObject().SetActive(true);
        world.timeController->DoSlowMotion();
    }

    // A normal bullet in flight whose rig is the gun's current one.
    NormalBullet* ShotBullet(const engine::Vector3& at, const engine::Quaternion& rotation) {
        engine::GameObject* go = world.Spawn("prefabs/bullets/NormalBullet", at, rotation);
        // EXPECT doesn't leave the function, and ASSERT can't be used where a value is returned,
        // so the null check below guards the dereference. Callers assert on the result.
        EXPECT_TRUE(go);
        if (!go)
            return nullptr;
        // Kinematic, so gravity and contacts don't carry the bullet and its rig away from the pose
        // the tests compare with.
        go->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        world.shotBullet = go;
        return go->GetComponent<NormalBullet>();
    }

    BaseEnemy* Monster(const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("Monster");
        go->transform().SetPosition(at);
        BaseEnemy* enemy = go->AddComponent<BaseEnemy>();
        world.enemies.emplace_back(enemy);
        return enemy;
    }

    CombatWorld world;
};

TEST_F(Cameras, SlowMotionStretchesGameTimeTwentyfoldUntilItsControllerIsHidden) {
    SlowDown();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.05f);
    // The step shrinks by the same factor as the time scale, 0.02 / 20 = 0.001, which keeps 50
    // physics steps to a real second.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.001f);

    // A one-second tween on game time.
    engine::GameObject* box = engine::GameObject::Create("Box");
    // Linear easing makes x proportional to elapsed game time: 19 real seconds are 0.95 s of it,
    // so x should be 9.5.
    engine::TransformTweens::MoveX(box->transform(), 10, 1).SetEase(engine::Ease::Linear);
    world.Tick(19 * kFramesPerSecond);
    EXPECT_NEAR(box->transform().position().x, 10 * 19.0f / 20.0f, 0.05f) << "after 19 real seconds";
    // Two frames beyond the 20 seconds absorb rounding in the summed frame times, so the finished
    // tween rests exactly on its end value.
    world.Tick(kFramesPerSecond + 2);
    EXPECT_FLOAT_EQ(box->transform().position().x, 10) << "after 20 real seconds";

    // Hiding restores the speed, not the step: the camera hand-over puts the step back.
    world.timeController->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.001f);
}

TEST_F(Cameras, BulletCameraGlidesToTheSideViewInItsDistanceOverTwoHundredOfGameTime) {
    NormalBullet* bullet = ShotBullet({0, 5, 0}, engine::Quaternion::identity());
    ASSERT_TRUE(bullet && bullet->BulletCam);
    BulletCameraController* rig = bullet->BulletCam->GetComponent<BulletCameraController>();
    ASSERT_TRUE(rig && rig->bulletCam);
    engine::Transform& cam = rig->bulletCam->transform();
    // Measured before the rig is shown, because showing it starts the glide and moves the camera
    // off this starting point.
    const float distance = engine::Vector3::Distance(rig->_camMoveTarget, cam.localPosition());
    // With hardly any distance to cover, the glide would end at once and the timing checks below
    // would mean nothing.
    ASSERT_GT(distance, 1.0f);

    SlowDown();
    bullet->BulletCam->SetActive(true);
    EXPECT_FLOAT_EQ(rig->moveTime, distance / 200);

    // Slowed twentyfold: the glide lasts moveTime * 20 real seconds.
    const int frames = static_cast<int>(rig->moveTime * 20 * kFramesPerSecond);
    world.Tick(frames - 10);
    EXPECT_GT(engine::Vector3::Distance(cam.localPosition(), rig->_camMoveTarget), 1e-3f) << "arrived early";
    // This ends two frames past the computed length, covering the fraction of a frame the cast to
    // int dropped.
    world.Tick(12);
    ExpectNear(cam.localPosition(), rig->_camMoveTarget, 1e-3f);
    EXPECT_LT(AngleBetween(cam.localRotation(), engine::Quaternion::Euler(rig->_camRotationTarget)), 0.01f);
}

TEST_F(Cameras, BulletCameraOfAPooledBulletGlidesAgainFromItsStartOnTheNextLastShot) {
    NormalBullet* bullet = ShotBullet({0, 5, 0}, engine::Quaternion::identity());
    ASSERT_TRUE(bullet && bullet->BulletCam);
    BulletCameraController* rig = bullet->BulletCam->GetComponent<BulletCameraController>();
    engine::Transform& cam = rig->bulletCam->transform();
    const engine::Vector3 start = cam.localPosition();
    bullet->BulletCam->SetActive(true);
    const float first = rig->moveTime;
    // At normal speed, 30 frames are enough for a glide of up to 100 units at 200 a second.
    world.Tick(kFramesPerSecond / 2); // the glide is done, and the hand-over hides the rig
    bullet->BulletCam->SetActive(false);
    // Hiding must bring the camera back: left at its target, it would have no distance to cover
    // next time, and moveTime would be 0.
    ExpectNear(cam.localPosition(), start, 1e-5f);

    bullet->BulletCam->SetActive(true);
    EXPECT_FLOAT_EQ(rig->moveTime, first);
}

TEST_F(Cameras, HandOverPutsTheMainCameraOnTheRigRestoresSpeedAndRisesFiftyOverTwoSeconds) {
    const engine::Quaternion aim = engine::Quaternion::Euler(5, 30, 0);
    NormalBullet* bullet = ShotBullet({3, 8, 40}, aim);
    ASSERT_TRUE(bullet);
    Monster({10, 0, 80});
    bullet->BulletCam->SetActive(true);
    SlowDown();
    world.Tick(3);
    // The bullet hides its rig just before handing over: the pose is still the rig's.
    bullet->BulletCam->SetActive(false);
    const engine::Transform& rigNode = bullet->BulletCam->transform();
    // Copied by value, as the height checks further down need the pose from the moment of the
    // hand-over.
    const engine::Vector3 rigPosition = rigNode.position();

    world.cameraRig->SetupLastShopCam(0);
    engine::Transform& cam = world.mainCamera->transform();
    ExpectNear(cam.position(), rigPosition, 1e-4f);
    // Checked before any tick, since the view starts turning towards the monster afterwards.
    EXPECT_LT(AngleBetween(cam.rotation(), rigNode.rotation()), 0.01f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // Hiding the slow-motion controller would leave the step at 0.001; the hand-over is what
    // returns it to 0.02.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);

    world.Tick(kFramesPerSecond);
    // Halfway through the rise the bounds are loose, so the test doesn't depend on the easing
    // curve.
    EXPECT_GT(cam.position().y, rigPosition.y + 10);
    EXPECT_LT(cam.position().y, rigPosition.y + 50);
    world.Tick(kFramesPerSecond + 1);
    EXPECT_NEAR(cam.position().y, rigPosition.y + 50, 1e-3f);
    EXPECT_NEAR(cam.position().x, rigPosition.x, 1e-4f) << "only the height moves";
    EXPECT_NEAR(cam.position().z, rigPosition.z, 1e-4f);
}

TEST_F(Cameras, LastShotViewTurnsAtMostOneAndAHalfDegreesAFrameOntoWhereTheMonsterStood) {
    ShotBullet({0, 5, 0}, engine::Quaternion::identity());
    // Well off to the side, behind: the turn takes many frames.
    BaseEnemy* monster = Monster({60, 0, -20});
    world.cameraRig->SetupLastShopCam(0);
    engine::Transform& cam = world.mainCamera->transform();
    const engine::Vector3 stood = monster->transform().position();

    float largest = 0;
    engine::Quaternion before = cam.rotation();
    // At 1.5 degrees a frame, 180 frames allow 270 degrees, more than the 180 any turn can need.
    for (int frame = 0; frame < 3 * kFramesPerSecond; ++frame) {
        world.Tick();
        largest = std::max(largest, AngleBetween(before, cam.rotation()));
        before = cam.rotation();
        if (frame == 0)
            monster->transform().SetPosition({-60, 0, 200}); // read once: moving it changes nothing
    }
    EXPECT_LE(largest, 1.5f + 1e-3f);
    // Without this lower bound, a camera that never turned would also pass the cap check.
    EXPECT_GT(largest, 1.4f) << "the turn runs at its cap while far off";
    // After three seconds it looks along where the monster stood, from where the camera now is.
    const engine::Quaternion look = engine::Quaternion::LookRotation(stood - cam.position());
    EXPECT_LT(AngleBetween(cam.rotation(), look), 3.0f);
}

TEST_F(Cameras, ResetStopsTheLastShotViewAndSnapsToTheLobbyPose) {
    ShotBullet({0, 5, 0}, engine::Quaternion::identity());
    Monster({60, 0, -20});
    world.cameraRig->SetupLastShopCam(0);
    // 20 frames fall well inside the 120-frame rise, so the reset interrupts a movement still
    // under way.
    world.Tick(20);

    world.cameraRig->ResetCamera();
    engine::Transform& cam = world.mainCamera->transform();
    const auto expectLobbyPose = [&] {
        ExpectNear(cam.position(), {0, 11, -25}, 1e-4f);
        EXPECT_LT(AngleBetween(cam.rotation(), engine::Quaternion::Euler(14, 0, 0)), 0.01f);
    };
    expectLobbyPose();
    // Neither the turn nor the rise carries on.
    world.Tick(kFramesPerSecond);
    // The rise had 100 frames left at the reset; had it survived, these 60 frames would have
    // pulled the camera off the pose.
    expectLobbyPose();
}

TEST_F(Cameras, HandOverFreesTheWatchedMonstersBodies) {
    ShotBullet({0, 5, 0}, engine::Quaternion::identity());
    engine::GameObject* go = world.Spawn("prefabs/monsters/Fuzzo", {0, 0, 60});
    ASSERT_TRUE(go);
    world.Tick(); // the monster gathers its bodies when it starts
    BaseEnemy* monster = go->GetComponentInChildren<BaseEnemy>(true);
    ASSERT_TRUE(monster);
    // An empty list would let both loops below pass without checking a single body.
    ASSERT_FALSE(monster->EnemyBodies.empty());
    world.enemies.emplace_back(monster);
    // Held still first, so that a body found free afterwards can only have been released by the
    // hand-over.
    for (auto& body : monster->EnemyBodies)
        body->SetIsKinematic(true);
    world.cameraRig->SetupLastShopCam(0);
    for (auto& body : monster->EnemyBodies)
        EXPECT_FALSE(body->isKinematic());
}

} // namespace
