// The gun, bullet, effect and shop templates as the game uses them: copied into the running
// game (headless, real physics and animation) and checked for what the combat code relies on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/anim/Animator.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/combat/bullets/B52Bullet.h"
#include "game/combat/bullets/BazookaBullet.h"
#include "game/combat/bullets/CannonBullet.h"
#include "game/combat/bullets/NormalBullet.h"
#include "game/combat/bullets/PlasmaBullet.h"
#include "game/combat/cameras/BulletCameraController.h"
#include "game/combat/guns/DestroyGun.h"
#include "game/combat/guns/NormalGun.h"
#include "game/combat/player/PlayerController.h"
#include "game/flow/GameManager.h"
#include "game/flow/pool/PrefabStorage.h"
#include "tests/support/RunningGame.h"

namespace {

// The running game, a few frames on, with the weapon templates at hand.
class WeaponGame : public RunningGame {
public:
    // The three frames run before any test touches the game. The constructor is used once per
    // suite, so what it sets up here holds for every test that follows.
    WeaponGame() {
        Run(3);
        // TearDown reports each entry of errors as something logged, so logging is switched on
        // before the first test starts.
        engine::Debug::SetLogEnabled(true);
    }

    // A prefab that can't be loaded is recorded as a non-fatal failure with its id and the
    // database's message, and the null is still returned. Callers therefore have to check the
    // result before using it.
    const engine::Prefab* Load(const std::string& id) {
        std::string error;
        const engine::Prefab* p = engine::Resources::database()->Load<engine::Prefab>(id, &error);
        EXPECT_NE(p, nullptr) << id << ": " << error;
        return p;
    }

    // A copy well away from the level, so nothing there touches it.
    engine::GameObject* Spawn(const std::string& id) {
        const engine::Prefab* p = Load(id);
        // Load has already recorded the failure, so this only keeps the null from being
        // dereferenced. The caller's ASSERT then ends the test.
        if (!p)
            return nullptr;
        // The clock starts after Load, so the printed time covers the copying alone and not the
        // reading of the asset. It is a figure to look at; no limit is checked.
        const auto start = std::chrono::steady_clock::now();
        engine::GameObject* go =
            engine::Instantiate(*p, nullptr, engine::Vector3(0, 400, 0), engine::Quaternion::identity());
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        EXPECT_NE(go, nullptr) << id;
        if (go)
            std::printf("[ figures  ] %-32s instantiate %.2f ms, %zu objects\n", id.c_str(), ms,
                        CountObjects(go->transform()));
        return go;
    }

    // Counts the transform itself and then everything below it, depth first. A root with two
    // childless children gives 1 + 1 + 1 = 3.
    static std::size_t CountObjects(const engine::Transform& t) {
        std::size_t n = 1;
        for (int i = 0; i < t.childCount(); ++i)
            n += CountObjects(*t.GetChild(i));
        return n;
    }
};

// True for the root itself and for anything beneath it, false for null. A reference that still
// points at the template or at another copy fails this test, which is how the tests prove that
// copying redirected the links inside the prefab.
bool Inside(const engine::Component* c, const engine::GameObject& root) {
    return c && (&c->transform() == &root.transform() || c->transform().IsChildOf(root.transform()));
}
bool Inside(const engine::GameObject* go, const engine::GameObject& root) {
    return go && (go == &root || go->transform().IsChildOf(root.transform()));
}

// One running game serves the whole suite, since it is created once and kept in a static. State
// carries over from test to test, so a test destroys what it spawned and runs a frame before it
// ends.
class WeaponTemplates : public ::testing::Test {
protected:
    static void SetUpTestSuite() { game = new WeaponGame(); }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so the bodies can
        // use the game without checking it again.
        ASSERT_TRUE(game && game->runtime);
        // Drops what earlier tests or the start of the game left behind, so that each test answers
        // only for its own errors.
        game->errors.clear();
    }
    // A test whose own checks all pass still fails if the game collected an error while it ran.
    // That is why several tests run a few frames without checking anything afterwards.
    void TearDown() override {
        for (const std::string& e : game->errors)
            ADD_FAILURE() << "logged: " << e;
    }
    static WeaponGame* game;
};
WeaponGame* WeaponTemplates::game = nullptr;

TEST_F(WeaponTemplates, RifleCarriesOneSkinPerShopItemItsEffectsAndItsBullet) {
    engine::GameObject* go = game->Spawn("prefabs/guns/NormalGun");
    ASSERT_TRUE(go);
    NormalGun* gun = go->GetComponent<NormalGun>();
    ASSERT_TRUE(gun);
    // Fatal, because a list of another length would make the checks by index below meaningless.
    // The stored shop lists are held to the same count of eight in the last test.
    ASSERT_EQ(gun->gunList.size(), 8u);
    for (std::size_t i = 0; i < gun->gunList.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Inside(gun->gunList[i].get(), *go)) << "the skin is not part of this copy";
        EXPECT_EQ(gun->gunList[i]->activeSelf(), i == 0) << "only the starting skin shows";
        // The flag includes inactive objects. It is needed because seven of the eight skins are
        // switched off at this point, and their renderers would otherwise not be found.
        EXPECT_FALSE(gun->gunList[i]->GetComponentsInChildren<engine::MeshRenderer>(true).empty());
    }
    EXPECT_TRUE(Inside(gun->fireFx.get(), *go));
    EXPECT_TRUE(Inside(gun->fireFxTrans.get(), *go));
    EXPECT_FALSE(gun->fireFx->playOnAwake) << "the flash plays on each shot, not when the gun appears";
    EXPECT_GT(gun->shootForce, 0);
    EXPECT_NE(gun->loadBulletPos, engine::Vector3(1, -2.5, 1.4)) << "the reload pose must move the gun";
    for (auto* fx : {&gun->bloodFx, &gun->exploreFx, &gun->x2Template})
        EXPECT_NE(fx->get(), nullptr) << fx->id();
    const engine::Prefab* bullet = gun->bullet.get();
    ASSERT_TRUE(bullet);
    EXPECT_EQ(gun->bullet.id(), "prefabs/bullets/NormalBullet");
    // Lets the copy live through a few frames, so that an error from its own start or update code
    // reaches TearDown.
    game->Run(5);
    engine::Object::Destroy(go);
    // The frame after Destroy belongs to this test, so anything logged while the copy goes away is
    // charged to it and not to the next one.
    game->Run(1);
}

TEST_F(WeaponTemplates, RifleBulletFliesStraightOnLayer26WithItsCameraRigHidden) {
    engine::GameObject* go = game->Spawn("prefabs/bullets/NormalBullet");
    ASSERT_TRUE(go);
    EXPECT_EQ(go->layer(), 26);
    NormalBullet* bullet = go->GetComponent<NormalBullet>();
    ASSERT_TRUE(bullet);
    ASSERT_EQ(bullet->bulletList.size(), 8u);
    for (std::size_t i = 0; i < bullet->bulletList.size(); ++i) {
        ASSERT_TRUE(Inside(bullet->bulletList[i].get(), *go));
        // The skin's own renderer is what the bullet shows and hides.
        EXPECT_NE(bullet->bulletList[i]->GetComponent<engine::MeshRenderer>(), nullptr) << i;
    }
    // The current renderer has to be the first skin's, matching the rifle, whose first skin is the
    // one that shows.
    EXPECT_EQ(bullet->CurrentBullet.get(), bullet->bulletList[0]->GetComponent<engine::MeshRenderer>());
    ASSERT_EQ(bullet->BulletRigid.get(), go->GetComponent<engine::Rigidbody>());
    ASSERT_NE(go->GetComponent<engine::Collider>(), nullptr)
        << "the last shot makes the root's volume a trigger";

    ASSERT_TRUE(Inside(bullet->BulletCam.get(), *go));
    EXPECT_FALSE(bullet->BulletCam->activeSelf()) << "the rig shows only in the last shot";
    auto* rig = bullet->BulletCam->GetComponent<BulletCameraController>();
    ASSERT_TRUE(rig);
    ASSERT_TRUE(Inside(rig->bulletCam.get(), *go));
    // These two targets are compared exactly: they are authored values copied from the template,
    // with no arithmetic that could round them.
    EXPECT_EQ(rig->_camMoveTarget, engine::Vector3(-17, 0, 10));
    EXPECT_EQ(rig->_camRotationTarget, engine::Vector3(-1, 111, 1));
    // The side view must be some way off, or the glide takes no time.
    EXPECT_GT((rig->_camMoveTarget - rig->bulletCam->transform().localPosition()).magnitude() / 200, 0.05f);

    // Pushed as the rifle pushes it: it keeps its line (no drop) and its speed.
    const engine::Vector3 start = go->transform().position();
    // An impulse changes speed by force divided by mass, so the 260 expected below holds only for
    // a body of mass 1 with next to no drag. Changing either on the prefab breaks the speed check.
    bullet->BulletRigid->AddForce(engine::Vector3(0, 0, 260), engine::ForceMode::Impulse);
    // Ten frames are a sixth of a second, in which 260 units a second cover about 43 units, well
    // over the 10 asked for. Under a gravity of 9.81 the bullet would drop about 0.14 in that
    // time, far beyond the 0.01 allowed.
    game->Run(10);
    const engine::Vector3 moved = go->transform().position() - start;
    EXPECT_GT(moved.z, 10.0f);
    EXPECT_NEAR(moved.y, 0.0f, 0.01f);
    EXPECT_NEAR(bullet->BulletRigid->velocity().z, 260.0f, 1.0f);
    engine::Object::Destroy(go);
    game->Run(1);
}

// One row per destroy gun. The short name builds both asset ids: "Cannon" gives
// prefabs/guns/CannonGun and prefabs/bullets/CannonBullet. The projectile's component type can't
// be stored as data, so each row wraps its lookup in a function, and a found pointer converts to
// true.
struct DestroyCase {
    const char* gun;
    GunTypeName type;
    std::function<bool(const engine::GameObject&)> hasBullet;
};

TEST_F(WeaponTemplates, DestroyGunsNameTheirTypeAndCarryTheirProjectiles) {
    const std::vector<DestroyCase> cases = {
        {"Cannon", GunTypeName::Cannon,
         [](const engine::GameObject& g) { return g.GetComponent<CannonBullet>(); }},
        {"Bazooka", GunTypeName::Bazooka,
         [](const engine::GameObject& g) { return g.GetComponent<BazookaBullet>(); }},
        {"Plasma", GunTypeName::Plasma,
         [](const engine::GameObject& g) { return g.GetComponent<PlasmaBullet>(); }},
        {"B52", GunTypeName::B52, [](const engine::GameObject& g) { return g.GetComponent<B52Bullet>(); }},
    };
    // The ASSERTs inside leave the whole test, not just the current round, so one broken gun hides
    // the results of those after it. The trace names the gun in each failure.
    for (const DestroyCase& c : cases) {
        SCOPED_TRACE(c.gun);
        engine::GameObject* gunObject = game->Spawn(std::string("prefabs/guns/") + c.gun + "Gun");
        ASSERT_TRUE(gunObject);
        DestroyGun* gun = gunObject->GetComponent<DestroyGun>();
        ASSERT_TRUE(gun);
        EXPECT_EQ(gun->destroyGunType, c.type);
        EXPECT_TRUE(Inside(gun->fireFx.get(), *gunObject));
        EXPECT_EQ(gun->bullet.id(), std::string("prefabs/bullets/") + c.gun + "Bullet");
        // Spawned through the gun's own reference and not from a rebuilt id, so the projectile
        // examined is the one this gun would fire.
        engine::GameObject* bulletObject = game->Spawn(gun->bullet.id());
        ASSERT_TRUE(bulletObject);
        EXPECT_TRUE(c.hasBullet(*bulletObject));
        // The lookup goes through the base class, which lets the shared fields be checked in the
        // same way for all four projectiles.
        auto* bullet = bulletObject->GetComponent<BaseBullet>();
        ASSERT_TRUE(bullet);
        EXPECT_GE(bullet->Damage, 100) << "a destroy shot kills";
        EXPECT_EQ(bullet->BulletRigid.get(), bulletObject->GetComponent<engine::Rigidbody>());
        EXPECT_TRUE(bullet->BulletRigid->isKinematic()) << "the fire algorithm flies it, not gravity";
        EXPECT_NE(bullet->exploreFx.get(), nullptr);
        EXPECT_NE(bullet->bloodFx.get(), nullptr);
        // A projectile must be able to meet what it flies into. The rocket and the ball have a
        // solid core only: bricks and hostages bring triggers of their own, and a trigger of the
        // projectile's would reach a monster or the ground first and park it without the hit.
        // The bomber, kinematic throughout, needs its trigger as well.
        const auto colliders = bulletObject->GetComponentsInChildren<engine::Collider>(true);
        if (c.type != GunTypeName::Plasma) {
            // The conditional picks which of the two flags to set, so after the loop each tells
            // whether at least one collider of that kind exists. The cannon and the bazooka must
            // end with solid only, the B52 with both.
            bool solid = false, trigger = false;
            for (const engine::Collider* col : colliders)
                (col->isTrigger() ? trigger : solid) = true;
            EXPECT_TRUE(solid);
            EXPECT_EQ(trigger, c.type == GunTypeName::B52);
        }
        game->Run(3);
        engine::Object::Destroy(gunObject);
        engine::Object::Destroy(bulletObject);
        game->Run(1);
    }
}

TEST_F(WeaponTemplates, BomberFliesItsRunDownTheLineOfFire) {
    engine::GameObject* go = game->Spawn("prefabs/bullets/B52Bullet");
    ASSERT_TRUE(go);
    // Found by name among the root's children, so renaming that child in the prefab breaks this
    // test.
    engine::Transform* bomber = go->transform().Find("Bomber");
    ASSERT_TRUE(bomber);
    ASSERT_NE(go->GetComponent<engine::Animator>(), nullptr);
    // Kept to tell the two movements apart: the animation has to carry the child while the root,
    // which holds the projectile's components, stays where it was spawned.
    const engine::Vector3 rootStart = go->transform().position();
    game->Run(75); // 1.25 s at 1/60 s a frame
    EXPECT_GT(bomber->localPosition().z, 40.0f) << "the bomber moves itself forward";
    EXPECT_LT((go->transform().position() - rootStart).magnitude(), 0.01f)
        << "the projectile's root stays put";
    // Brings the total to 175 frames, about 2.9 seconds, by which time the run must have ended
    // below the root's own height.
    game->Run(100);
    EXPECT_LT(bomber->localPosition().y, 0.0f) << "it ends its run below the line of fire";
    engine::Object::Destroy(go);
    game->Run(1);
}

TEST_F(WeaponTemplates, EffectsPlayAndTheLabelStartsHidden) {
    for (const char* id : {"prefabs/effects/Blood", "prefabs/effects/Explosion"}) {
        SCOPED_TRACE(id);
        engine::GameObject* go = game->Spawn(id);
        ASSERT_TRUE(go);
        // Particles appear only as the systems are updated, so the count further down needs some
        // frames first. Too many would let a short effect finish and bring the count back to zero.
        game->Run(2);
        const auto systems = go->GetComponentsInChildren<engine::ParticleSystem>();
        ASSERT_FALSE(systems.empty());
        for (const engine::ParticleSystem* s : systems) {
            EXPECT_FALSE(s->looping) << "a one-shot effect must end to go back to the pool";
            EXPECT_GT(s->particleCount(), 0);
        }
        engine::Object::Destroy(go);
        game->Run(1);
    }
    engine::GameObject* label = game->Spawn("prefabs/effects/HeadShotLabel");
    ASSERT_TRUE(label);
    auto* text = label->GetComponent<engine::TextMesh>();
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->text.empty());
    EXPECT_EQ(label->transform().localScale(), engine::Vector3(0, 0, 0)) << "it pops up from nothing";
    engine::Object::Destroy(label);
    game->Run(1);
}

TEST_F(WeaponTemplates, GameSceneStoresTheShopSkinsAndThePlayerFindsEveryGun) {
    // This store comes from the running game's scene and not from a spawned copy, so the test
    // covers the references saved there.
    PrefabStorage* store = PrefabStorage::Instance();
    ASSERT_TRUE(store);
    ASSERT_EQ(store->Weapons.size(), 8u);
    ASSERT_EQ(store->Bullets.size(), 8u);
    EXPECT_EQ(store->DefaultWeapon, store->Weapons[0]);
    EXPECT_EQ(store->DefaultBullet, store->Bullets[0]);
    // Both lists have the same type, so one loop covers all sixteen skins.
    for (const auto* list : {&store->Weapons, &store->Bullets})
        for (const auto& ref : *list) {
            engine::GameObject* go = game->Spawn(ref.id());
            ASSERT_TRUE(go);
            EXPECT_FALSE(go->GetComponentsInChildren<engine::MeshRenderer>().empty()) << ref.id();
            engine::Object::Destroy(go);
        }
    // A single frame after the loop serves all the copies destroyed in it.
    game->Run(1);

    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm && gm->PlayerController());
    const PlayerController& player = *gm->PlayerController();
    const DataGun* table = player.dataGun.get();
    ASSERT_TRUE(table);
    for (GunTypeName type : {GunTypeName::Normal, GunTypeName::Cannon, GunTypeName::Bazooka,
                             GunTypeName::Plasma, GunTypeName::B52}) {
        // Follows the table the player itself holds, so a gun type without an entry shows up as an
        // empty id.
        const std::string id = table->TemplateId(type);
        ASSERT_FALSE(id.empty());
        // Loading is enough here, as the tests above already make copies of the gun templates.
        const engine::Prefab* p = game->Load(id);
        ASSERT_TRUE(p);
    }
    // A smaller field of view magnifies, so the scoped value has to be the lower one.
    EXPECT_LT(player._FOVscoped, player._FOVcache) << "the scope zooms in";
    EXPECT_LT(player.leftCamBound, player.rightCamBound);
    // Pitch grows as the view turns down, which makes the upper limit the smaller number, for
    // example -20 above and 30 below.
    EXPECT_LT(player.upCamBound, player.downCamBound);
    EXPECT_GT(player.smoothTime, 0) << "the drag smoothing divides by it";
}

} // namespace
