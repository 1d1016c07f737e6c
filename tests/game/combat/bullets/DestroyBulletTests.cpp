// The destroy guns' projectiles on a headless engine with real Bullet: smashing blocks they pass,
// the arched flight onto a point or a moving node, and what their contacts do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/bullets/B52Bullet.h"
#include "game/combat/bullets/BazookaBullet.h"
#include "game/combat/bullets/BulletRotation.h"
#include "game/combat/bullets/CannonBullet.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "tests/game/combat/CombatWorld.h"

namespace {

// One world serves a whole test here. Tests that need a new world for each case use plain TEST
// instead, because a second live world would take over the global log sink and rumble hook.
class DestroyBullets : public ::testing::Test {
protected:
    // Any error logged during the test fails it, even if every expectation held.
    void TearDown() override {
        for (const std::string& e : world.errors)
            ADD_FAILURE() << "logged: " << e;
    }

    // Only takes the projectile from the pool: "B52" becomes "prefabs/bullets/B52Bullet". Target
    // and IsFire are left to the test. The check inside is not fatal, so callers assert on the
    // result, which is also null if the component is missing.
    template <class T> T* Launch(const std::string& kind, const engine::Vector3& from) {
        engine::GameObject* go = world.SpawnPooled("prefabs/bullets/" + kind + "Bullet", from);
        EXPECT_TRUE(go);
        return go ? go->GetComponent<T>() : nullptr;
    }

    static engine::GameObject* Box(const std::string& name, int layer, const engine::Vector3& at,
                                   const engine::Vector3& size, engine::Transform* parent = nullptr) {
        engine::GameObject* go =
            parent ? engine::GameObject::Create(name, parent) : engine::GameObject::Create(name);
        go->SetLayer(layer);
        // A world position, even under a parent. The size is the full extent, so 2 means one unit
        // to each side of the centre.
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }

    // A breakable building: its intact block (child 0) and its hidden broken version (child 1).
    struct Building {
        engine::GameObject* block;
        engine::GameObject* broken;
    };
    static Building MakeBuilding(const std::string& name, const engine::Vector3& at) {
        engine::GameObject* root = engine::GameObject::Create(name);
        // Braced initialisers run left to right, so Block is created first and becomes child 0,
        // and Broken becomes child 1. Swapping them would swap their roles.
        Building b{Box("Block", 23, at, {2, 2, 2}, &root->transform()),
                   engine::GameObject::Create("Broken", &root->transform())};
        b.broken->SetActive(false);
        return b;
    }

    // Flies until the projectile is back in its pool (or the frames run out).
    static void FlyOut(CombatWorld& w, const DestroyBullet* bullet, int frames = 240) {
        // The default 240 frames are four seconds. Running out is not a failure here, so the
        // caller checks activeSelf afterwards.
        for (int i = 0; i < frames && bullet->gameObject().activeSelf(); ++i)
            w.Tick();
    }

    CombatWorld world;
};

TEST_F(DestroyBullets, FlightSmashesIntactBlocksWithinEightUnitsWithoutTouchingThem) {
    B52Bullet* bomber = Launch<B52Bullet>("B52", {0, 30, 0});
    ASSERT_TRUE(bomber);
    // Block faces 6.5 and 8.5 units away (centres 7.5 and 9.5, half-size 1).
    const Building near = MakeBuilding("Near", {7.5f, 30, 0});
    const Building far = MakeBuilding("Far", {0, 30, 9.5f});
    world.Tick(); // the blocks enter the physics world
    // No target is set: firing alone must set off the smashing.
    bomber->IsFire = true;
    const engine::Vector3 start = bomber->transform().position();
    world.Tick(3);
    EXPECT_FALSE(near.block->activeSelf());
    EXPECT_TRUE(near.broken->activeSelf());
    EXPECT_TRUE(far.block->activeSelf());
    EXPECT_FALSE(far.broken->activeSelf());
    EXPECT_EQ(bomber->transform().position(), start) << "the bomber's template flies itself";
    EXPECT_TRUE(bomber->gameObject().activeSelf());
}

TEST(ArchedFlight, RisesThenLandsOnAFixedPointAndDropsAfterAboutAPointZeroEightSeconds) {
    for (const char* kind : {"Bazooka", "Cannon"}) {
        SCOPED_TRACE(kind);
        // A new world for each kind, so neither errors nor pooled copies carry over.
        CombatWorld w;
        engine::GameObject* go = w.SpawnPooled(std::string("prefabs/bullets/") + kind + "Bullet", {0, 20, 0});
        ASSERT_TRUE(go);
        DestroyBullet* bullet = go->GetComponent<DestroyBullet>();
        const engine::Vector3 point(10, 2, 80);
        // The target is given before IsFire starts the flight.
        bullet->SetGroundTarget(point);
        bullet->IsFire = true;

        float highest = 0;
        int frames = 0;
        // The limit of 120 frames lets a flight that does not end fail on the frame count instead
        // of hanging.
        while (bullet->IsFire && frames < 120) {
            w.Tick();
            ++frames;
            highest = std::max(highest, bullet->transform().position().y);
        }
        // t01 passes 0.9 on the 65th step (1.08 s at 60 a second); the drop follows on the next.
        EXPECT_EQ(frames, 66);
        // The start is at height 20 and the point at 2, so a straight path would not get above 20.
        EXPECT_GT(highest, 25.0f) << "the arch rises early";
        const engine::Vector3 end = bullet->transform().position();
        // Height is left out, as the drop is only beginning at this moment.
        EXPECT_NEAR(end.x, point.x, 0.05f);
        EXPECT_NEAR(end.z, point.z, 0.05f);
        EXPECT_FALSE(bullet->BulletRigid->isKinematic()) << "gravity takes it from here";
        EXPECT_TRUE(go->activeSelf());
        // The streamed front() is evaluated only when the check fails, so an empty list is not
        // read.
        EXPECT_TRUE(w.errors.empty()) << w.errors.front();
    }
}

TEST_F(DestroyBullets, ArchedFlightFollowsAMovingTarget) {
    CannonBullet* ball = Launch<CannonBullet>("Cannon", {0, 20, 0});
    ASSERT_TRUE(ball);
    engine::GameObject* monster = engine::GameObject::Create("Walker");
    monster->transform().SetPosition({0, 0, 60});
    ball->SetTarget(&monster->transform());
    // Giving a node as the target also sets the target type.
    EXPECT_EQ(ball->targetType, TargetType::Destroy);
    ball->IsFire = true;
    while (ball->IsFire) {
        // The walker moves before each tick, so the ball sees its new place in the same frame.
        // Over a flight of 66 frames, as for a fixed point, it would cover 33 units, so aiming at
        // its starting place could not pass the check below.
        monster->transform().Translate({0.5f, 0, 0}, engine::Space::World); // 30 units a second
        world.Tick();
    }
    const engine::Vector3 end = ball->transform().position();
    EXPECT_NEAR(end.x, monster->transform().position().x, 1.0f) << "it ends on the walker, far from x 0";
    EXPECT_NEAR(end.z, 60, 0.05f);
}

TEST_F(DestroyBullets, ContactDealsItsDamageToTheMonsterUnderTheRootAndParksTheProjectile) {
    engine::GameObject* root = engine::GameObject::Create("Monster");
    BaseEnemy* enemy = root->AddComponent<BaseEnemy>();
    // The collider sits two levels below the enemy component, so the contact has to climb from
    // Spine past Rig to Monster to find whom to hurt.
    engine::GameObject* rig = engine::GameObject::Create("Rig", &root->transform());
    Box("Spine", 14, {0, 0, 0}, {4, 1, 4}, &rig->transform());
    // Switched on so that the contact's buzz is recorded.
    world.playerData->SetVibrationSetting(true);

    BazookaBullet* rocket = Launch<BazookaBullet>("Bazooka", {0, 6, 0});
    ASSERT_TRUE(rocket);
    rocket->Damage = 35;
    rocket->BulletRigid->SetIsKinematic(false); // as after the flight's last step
    // IsFire stays unset, so only this velocity and gravity move the rocket. From height 6 to the
    // spine's top at 0.5 it needs roughly a third of a second.
    rocket->BulletRigid->SetVelocity({0, -15, 0});
    FlyOut(world, rocket);
    EXPECT_FALSE(rocket->gameObject().activeSelf());
    EXPECT_TRUE(rocket->BulletRigid->isKinematic()) << "parked kinematic, ready for the next launch";
    // The health is not set by the test: 35 taken from the initial 100 leaves 65.
    EXPECT_FLOAT_EQ(enemy->HeathPoint, 65) << "no head-shot rule for a projectile";
    EXPECT_TRUE(enemy->isDestroyBody);
    EXPECT_EQ(world.vibrations, std::vector<long>{30});
}

TEST_F(DestroyBullets, HostageItReachesParksItAndAReturnedProjectileStartsAfresh) {
    CannonBullet* ball = Launch<CannonBullet>("Cannon", {0, 20, 0});
    ASSERT_TRUE(ball);
    ball->SetGroundTarget({0, 20, 60});
    ball->IsFire = true;
    // Five frames are early in the arch, so the ball is still under its own flight when the
    // hostage appears.
    world.Tick(5);
    ASSERT_TRUE(ball->gameObject().activeSelf());
    // A hostage's own volume is a trigger; one steps into the ball's way.
    engine::GameObject* hostage = Box("Hostage", 9, ball->transform().position(), {2, 2, 2});
    hostage->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    hostage->AddComponent<BaseHostage>();
    // Two frames give the new box time to enter the physics world and then meet the ball.
    world.Tick(2);
    EXPECT_FALSE(ball->gameObject().activeSelf());
    EXPECT_TRUE(ball->BulletRigid->isKinematic());
    EXPECT_FALSE(ball->IsFire);
    // The pool hands out this same copy again; leftover time or t01 would start its next flight
    // part-way along the arch.
    EXPECT_EQ(ball->time, 0);
    EXPECT_EQ(ball->t01, 0);
    EXPECT_EQ(CombatWorld::Named("Explosion (").size(), 1u) << "an explosion where the hostage stood";
}

TEST(BulletRotation, SpinsAboutItsOwnUpAtTenThousandDegreesASecondOfGameTime) {
    struct Case {
        float timeScale;
        float degreesPerFrame;
    };
    // At full speed a frame turns 10000 / 60, about 166.7 degrees. At time scale 0.05 it is a
    // twentieth of that, about 8.3, which shows that the spin follows game time.
    for (const Case& c : {Case{1, -10000.0f / 60}, Case{0.05f, -500.0f / 60}}) {
        SCOPED_TRACE(c.timeScale);
        CombatWorld w;
        engine::GameObject* go = engine::GameObject::Create("Round");
        // With this tilt the object's own up differs from the world's, so a spin about the wrong
        // axis would be noticed.
        const engine::Quaternion tilt = engine::Quaternion::Euler(90, 0, 0);
        go->transform().SetRotation(tilt);
        go->AddComponent<BulletRotation>();
        engine::Time::SetTimeScale(c.timeScale);
        w.Tick();
        // Multiplying on the right applies the spin in the tilted object's own frame.
        const engine::Quaternion expected =
            tilt * engine::Quaternion::AngleAxis(c.degreesPerFrame, engine::Vector3::up());
        EXPECT_LT(engine::Quaternion::Angle(go->transform().rotation(), expected), 0.05f);
    }
}

} // namespace
