// The rifle's visible bullet on a headless engine with real Bullet contacts: the skin it shows,
// what an ordinary contact does, and the last shot it carries into the last monster.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/bullets/NormalBullet.h"
#include "game/combat/cameras/TimeController.h"
#include "game/combat/destruction/BrokenObject.h"
#include "game/data/TypeEquipment.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "tests/game/combat/CombatWorld.h"

namespace {

// Spawning and the count in Parked both start from this id, so they reach the same pool.
const char* const kBullet = "prefabs/bullets/NormalBullet";

class NormalBullets : public ::testing::Test {
protected:
    // Runs while the world still exists, so its error list can be read.
    void TearDown() override {
        for (const std::string& e : world.errors)
            ADD_FAILURE() << "logged: " << e;
    }

    // A pooled bullet flying along +z at `speed`, as the rifle pushes it.
    NormalBullet* Fire(const engine::Vector3& from, float speed = 60) {
        // At normal time the default speed moves the bullet one unit a frame. Speed 0 leaves it
        // hanging, for tests that only look at its state.
        engine::GameObject* go = world.SpawnPooled(kBullet, from);
        EXPECT_TRUE(go);
        if (!go)
            return nullptr;
        NormalBullet* bullet = go->GetComponent<NormalBullet>();
        bullet->BulletRigid->SetVelocity({0, 0, speed});
        // The world's onReadyLastShotBullet looks here for the bullet to prepare.
        world.shotBullet = go;
        return bullet;
    }

    // A static box on a layer, `at` its centre.
    engine::GameObject* Wall(const std::string& name, int layer, const engine::Vector3& at,
                             const engine::Vector3& size = {6, 6, 1}, engine::Transform* parent = nullptr) {
        engine::GameObject* go =
            parent ? engine::GameObject::Create(name, parent) : engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        // With the default size the box is one unit deep, so a wall centred at z 10 has its near
        // face at 9.5.
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }

    // A monster standing at `at` with one body part in front of it, at no health and not dead:
    // the last shot's target.
    BaseEnemy* DoomedMonster(const engine::Vector3& at) {
        engine::GameObject* root = engine::GameObject::Create("Monster");
        root->transform().SetPosition(at);
        BaseEnemy* enemy = root->AddComponent<BaseEnemy>();
        enemy->HeathPoint = 0;
        // The part is four units deep around the same point, so its near face lies two units in
        // front: a monster at z 12 is first met at z 10.
        Wall("Spine", 14, at, {4, 4, 4}, &root->transform());
        // The list and the count are separate fields, and the hand-over depends on both. The count
        // is set to 1, not raised, so a second call does not make it 2.
        world.enemies.emplace_back(enemy);
        world.enemyAmount = 1;
        return enemy;
    }

    // An armour plate that breaks into the shipped fragments.
    void Breakable(engine::GameObject& plate) {
        // The fragments are referred to by id and looked up in this world's database.
        plate.AddComponent<BrokenObject>()->brokenTemplate =
            engine::AssetRef<engine::Prefab>("prefabs/armor/BrokenPlateFront", &world.db);
    }

    // Being inactive is not enough: the stack must also hold exactly one copy, which rules out a
    // bullet that was destroyed or returned twice. This works only while the test uses a single
    // copy.
    bool Parked(const NormalBullet* bullet) {
        return bullet && !bullet->gameObject().activeSelf() &&
               SimplePool::GetStackCount(PoolTemplate(world.db.Load<engine::Prefab>(kBullet))) == 1;
    }

    // Active copies of an effect template, wherever they are.
    int LiveEffects(const std::string& id) {
        // The id must name a loadable prefab, since its root name is read at once to find the
        // pooled copies.
        const engine::Prefab* fx = world.db.Load<engine::Prefab>(id);
        int n = 0;
        for (engine::GameObject* go : CombatWorld::Named(fx->rootName() + " ("))
            n += go->activeInHierarchy() ? 1 : 0;
        return n;
    }

    CombatWorld world;
};

TEST_F(NormalBullets, ShowsOnlyTheEquippedSkinEachTimeItIsSpawned) {
    // Equipped before the spawn, because the bullet picks its skin as it leaves the pool.
    world.playerData->SetIdItem(TypeEquipment::BULLET, 3);
    NormalBullet* bullet = Fire({0, 50, 0}, 0);
    ASSERT_TRUE(bullet);
    // The equipped id is used as an index into these eight models, so 3 shows the fourth.
    ASSERT_EQ(bullet->bulletList.size(), 8u);
    for (size_t i = 0; i < bullet->bulletList.size(); ++i)
        EXPECT_EQ(bullet->bulletList[i]->activeSelf(), i == 3) << i;
    ASSERT_TRUE(bullet->CurrentBullet);
    EXPECT_EQ(&bullet->CurrentBullet->gameObject(), bullet->bulletList[3].get());

    // A change in the shop shows on the next shot from the same pooled copy.
    SimplePool::Despawn(&bullet->gameObject());
    world.playerData->SetIdItem(TypeEquipment::BULLET, 5);
    NormalBullet* again = Fire({0, 50, 0}, 0);
    // Getting the same copy back proves that the skin is chosen again at each spawn and not just
    // when the copy is first made.
    ASSERT_EQ(again, bullet);
    EXPECT_FALSE(again->bulletList[3]->activeSelf());
    EXPECT_TRUE(again->bulletList[5]->activeSelf());
    EXPECT_EQ(&again->CurrentBullet->gameObject(), again->bulletList[5].get());
}

TEST_F(NormalBullets, FirstSolidContactStopsItAndParksItAndOnlyAnArmourPlateBleeds) {
    struct Case {
        const char* what;
        int layer;
        bool vibrationOn;
        int blood;
    };
    // Layer 21 alone gets a BrokenObject below; the other two must survive the hit and give no
    // blood.
    const Case cases[] = {
        {"ground, vibration off", 8, false, 0},
        {"building block, vibration on", 23, true, 0},
        {"armour plate", 21, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CombatWorld& w = world;
        // The cases share one world, so the record is emptied here and blood is counted as a
        // difference.
        w.vibrations.clear();
        w.playerData->SetVibrationSetting(c.vibrationOn);
        // Held as a Ref because the plate may be destroyed during the case; the reference then
        // tests false, which a raw pointer would not.
        engine::Ref<engine::GameObject> wall = Wall("Target", c.layer, {0, 50, 10});
        if (c.layer == 21)
            Breakable(*wall);
        const int bloodBefore = LiveEffects("prefabs/effects/Blood");
        // The near face is 9.5 units off, so about ten of the 60 frames allowed are needed.
        NormalBullet* bullet = Fire({0, 50, 0});
        ASSERT_TRUE(bullet);
        for (int frame = 0; frame < 60 && bullet->gameObject().activeSelf(); ++frame)
            w.Tick();
        EXPECT_TRUE(Parked(bullet));
        // The copy must go back to the pool at rest.
        EXPECT_EQ(bullet->BulletRigid->velocity().sqrMagnitude(), 0.0f);
        EXPECT_EQ(w.vibrations, c.vibrationOn ? std::vector<long>{30} : std::vector<long>{});
        EXPECT_EQ(LiveEffects("prefabs/effects/Blood") - bloodBefore, c.blood);
        w.Tick(); // a broken plate goes at the end of its frame
        EXPECT_EQ(!wall, c.layer == 21) << "only the plate breaks";
        // A wall that survived stands where the next one will be placed, so it has to go at once.
        if (wall)
            engine::Object::DestroyImmediate(wall.get());
    }
}

// A contact may leave the bullet spinning; the pooled copy's next shot must fly straight, or the
// last shot's camera riding on it would spin with it.
TEST_F(NormalBullets, APooledBulletFliesItsNextShotWithoutTheSpinOfTheLast) {
    engine::Ref<engine::GameObject> wall = Wall("Target", 8, {0, 50, 10});
    NormalBullet* bullet = Fire({0, 50, 0});
    ASSERT_TRUE(bullet);
    // Spin about the line of flight leaves the path straight, so the bullet still hits the wall.
    bullet->BulletRigid->SetAngularVelocity({0, 0, 40});
    for (int frame = 0; frame < 60 && bullet->gameObject().activeSelf(); ++frame)
        world.Tick();
    ASSERT_TRUE(Parked(bullet));
    engine::Object::DestroyImmediate(wall.get());
    // Fire sets only the linear velocity, so the zero spin checked below has to come from the
    // bullet's own return or respawn.
    NormalBullet* again = Fire({0, 50, 0});
    ASSERT_EQ(again, bullet);
    EXPECT_EQ(again->BulletRigid->angularVelocity().sqrMagnitude(), 0.0f);
}

TEST_F(NormalBullets, ArmourPlateBloodSitsAtTheContactWithItsUpAlongTheNormal) {
    Breakable(*Wall("Plate", 21, {0, 50, 10}));
    NormalBullet* bullet = Fire({0, 50, 0});
    ASSERT_TRUE(bullet);
    for (int frame = 0; frame < 60 && bullet->gameObject().activeSelf(); ++frame)
        world.Tick();
    const auto blood = CombatWorld::Named("Blood (");
    // Named also counts inactive copies, so this means that one spray was made in all.
    ASSERT_EQ(blood.size(), 1u);
    const engine::Transform& fx = blood.front()->transform();
    EXPECT_NEAR(fx.position().z, 9.5f, 0.3f) << "on the plate's near face";
    // The plate's face looks back at the bullet: the spray's up points along -z.
    EXPECT_NEAR(fx.up().z, -1.0f, 1e-3f);
}

TEST_F(NormalBullets, LastShotReadiesTheBulletForTheBulletCameraAndAPooledCopyComesBackOrdinary) {
    NormalBullet* bullet = Fire({0, 50, 0}, 0);
    ASSERT_TRUE(bullet && bullet->CurrentBullet && bullet->BulletCam);
    engine::Collider* volume = bullet->GetComponent<engine::Collider>();
    ASSERT_TRUE(volume);
    const int layer = bullet->gameObject().layer();
    // Switched off by hand so that finding it enabled later proves BeginLastShot turned it on.
    bullet->CurrentBullet->SetEnabled(false);

    bullet->BeginLastShot();
    EXPECT_EQ(bullet->gameObject().layer(), 25);
    EXPECT_EQ(bullet->CurrentBullet->gameObject().layer(), 25) << "the model is what the camera draws";
    EXPECT_TRUE(bullet->CurrentBullet->enabled());
    EXPECT_TRUE(bullet->BulletCam->activeSelf());
    // As a trigger the bullet passes into the monster instead of bouncing off, and the trigger
    // events take over from the contact.
    EXPECT_TRUE(volume->isTrigger());

    SimplePool::Despawn(&bullet->gameObject());
    NormalBullet* next = Fire({0, 50, 0}, 0);
    ASSERT_EQ(next, bullet);
    // The bullet returns to the layer it had before, while its model returns to layer 0.
    EXPECT_EQ(next->gameObject().layer(), layer);
    EXPECT_EQ(next->CurrentBullet->gameObject().layer(), 0);
    EXPECT_FALSE(volume->isTrigger()) << "an ordinary shot must hit plates again";
    EXPECT_FALSE(next->BulletCam->activeSelf()) << "its camera would draw over the game";
    EXPECT_FALSE(next->_isLast);
}

TEST_F(NormalBullets, LastShotBulletEnteringTheLastMonsterHandsTheViewOverAndIsRemoved) {
    // No health but not yet dead, and the only one counted: the state the hand-over requires.
    DoomedMonster({0, 50, 12});
    world.lastShot = true;
    world.playerData->SetVibrationSetting(true);
    NormalBullet* bullet = Fire({0, 50, 0}, 120);
    ASSERT_TRUE(bullet);
    bullet->BeginLastShot();
    // The same two steps as the world's onSlowMotion, done by hand.
    world.timeController->gameObject().SetActive(true);
    world.timeController->DoSlowMotion();

    // 10 units at 120 a second, slowed twentyfold: under two real seconds.
    for (int frame = 0; frame < 240 && bullet->gameObject().activeSelf(); ++frame)
        world.Tick();
    EXPECT_TRUE(Parked(bullet));
    // The model and its camera are switched off along with the bullet, as the main camera shows
    // the rest.
    EXPECT_FALSE(bullet->CurrentBullet->enabled());
    EXPECT_FALSE(bullet->BulletCam->activeSelf());
    EXPECT_FALSE(world.gun->activeSelf()) << "the player's gun is hidden";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "the main camera took over";
    // Slow motion must leave the physics step at its ordinary length, not only the time scale.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    // A single buzz of 40 ms, where an ordinary contact gives 30.
    EXPECT_EQ(world.vibrations, std::vector<long>{40});
    EXPECT_EQ(LiveEffects("prefabs/effects/Blood"), 1);
}

TEST_F(NormalBullets, TriggerEntryOutsideTheLastShotOrOffABodyPartDoesNothing) {
    struct Case {
        const char* what;
        bool lastShot;
        int layer;
    };
    // Each case breaks one of the two conditions and meets the other: a body part without the last
    // shot, then the last shot on a plate's layer.
    for (const Case& c : {Case{"not the last shot", false, 14}, Case{"not a body part", true, 21}}) {
        SCOPED_TRACE(c.what);
        CombatWorld& w = world;
        w.lastShot = c.lastShot;
        engine::GameObject* part = Wall("Part", c.layer, {0, 50, 6});
        NormalBullet* bullet = Fire({0, 50, 0}, 60);
        ASSERT_TRUE(bullet);
        bullet->BeginLastShot();
        // Twenty frames carry the bullet about 20 units, well beyond the part, which ends at z
        // 6.5.
        w.Tick(20); // passes through: nothing there turns it back
        EXPECT_TRUE(bullet->gameObject().activeSelf());
        // BeginLastShot does not set this flag itself, so it would be true only if the entry had
        // been accepted.
        EXPECT_FALSE(bullet->_isLast);
        SimplePool::Despawn(&bullet->gameObject());
        engine::Object::DestroyImmediate(part);
    }
}

TEST_F(NormalBullets, LeavingATaggedMonsterVolumeRemovesTheBulletAndTriesTheHandOver) {
    struct Case {
        const char* tag;
        bool removed;
    };
    for (const Case& c : {Case{"Enemy", true}, Case{"FlyEnemy", true}, Case{"Untagged", false}}) {
        SCOPED_TRACE(c.tag);
        CombatWorld& w = world;
        // A hand-over kills the monster, so each case gets a fresh one.
        w.enemies.clear();
        // Its front is at z 38, while 25 frames bring the bullet only to about 25, so a hand-over
        // can come only from the shell.
        DoomedMonster({0, 50, 40});
        // A hand-over in the case before has hidden the gun.
        w.gun->SetActive(true);
        // On layer 0 and spanning z 5 to 7, the shell differs between the cases by its tag alone.
        engine::GameObject* shell = Wall("Shell", 0, {0, 50, 6}, {6, 6, 2});
        shell->tag = c.tag;
        NormalBullet* bullet = Fire({0, 50, 0}, 60);
        ASSERT_TRUE(bullet);
        bullet->BeginLastShot();
        w.Tick(25); // in and out of the shell, well short of the monster
        EXPECT_EQ(!bullet->gameObject().activeSelf(), c.removed);
        EXPECT_EQ(!w.gun->activeSelf(), c.removed) << "the doomed monster is handed over";
        // A removed bullet is already in the pool; despawning it again would return the same copy
        // twice.
        if (bullet->gameObject().activeSelf())
            SimplePool::Despawn(&bullet->gameObject());
        engine::Object::DestroyImmediate(shell);
    }
}

TEST(NormalBulletHandOver, NeedsExactlyOneMonsterCountedAndOneAtNoHealthStillAlive) {
    struct Case {
        const char* what;
        int counted;
        float health;
        bool dead;
        bool handedOver;
    };
    // Each refused case changes one thing from the first row. The list holds one monster
    // throughout, so "two counted" and "none counted" test the counter and not the list.
    const Case cases[] = {
        {"the last monster at no health", 1, 0, false, true},
        {"below zero", 1, -40, false, true},
        {"two counted", 2, 0, false, false},
        {"none counted", 0, 0, false, false},
        {"health left", 1, 0.5f, false, false},
        {"already dead", 1, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A hand-over hides the gun and changes the time scale, so each case gets its own world.
        CombatWorld w;
        engine::GameObject* root = engine::GameObject::Create("Monster");
        BaseEnemy* enemy = root->AddComponent<BaseEnemy>();
        enemy->HeathPoint = c.health;
        enemy->IsDieState = c.dead;
        w.enemies.emplace_back(enemy);
        w.enemyAmount = c.counted;
        engine::GameObject* go = w.SpawnPooled(kBullet, {0, 50, 0});
        ASSERT_TRUE(go);
        w.shotBullet = go;
        NormalBullet* bullet = go->GetComponent<NormalBullet>();
        // Turns the bullet's camera on, so that finding it off afterwards is the hand-over's
        // doing.
        bullet->BeginLastShot();
        w.timeController->gameObject().SetActive(true);
        // Time is slowed first, so a scale of 1 shows that the hand-over restored it, and 0.05
        // that a refusal left it alone.
        w.timeController->DoSlowMotion();

        // Called directly, with no flight or contact: the monster has no collider, and only the
        // conditions are tested.
        bullet->CheckSlowDieLastShot();
        EXPECT_EQ(!w.gun->activeSelf(), c.handedOver);
        EXPECT_EQ(!bullet->BulletCam->activeSelf(), c.handedOver);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.handedOver ? 1.0f : 0.05f);
        // There is no fixture here to look at the log, so each case does it itself.
        EXPECT_TRUE(w.errors.empty()) << w.errors.front();
    }
}

} // namespace
