// What a shot hits and what follows, on the shipped game with small targets placed ahead of
// the player's camera: the rifle's layer-by-layer resolution, its effects, the plasma ray and
// the projectile guns' aiming.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/bullets/DestroyBullet.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/combat/guns/DestroyGun.h"
#include "game/combat/guns/NormalGun.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "tests/game/combat/player/AimGame.h"

namespace {

using engine::Vector3;

// Compares by distance, strictly below eps, so rounding in positions does not fail a test.
bool Near(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    return (a - b).magnitude() < eps;
}

// A monster reduced to what a shot needs: the monster and one body part ahead of the camera.
struct Dummy {
    // The part's name decides how a hit counts: the effect cases below expect a head shot label
    // for Neck and none for Spine. The part sits on layer 14, the one AimAtAMonster also looks
    // for, and hangs under the monster so that a hit on it can be traced to its owner.
    Dummy(AimGame& g, const std::string& part, float distance, bool body = false) {
        enemy = engine::GameObject::Create("Dummy")->AddComponent<BaseEnemy>();
        enemy->headShotDamageRatio = 2;
        engine::GameObject* p = g.BoxAhead(part, 14, distance);
        p->transform().SetParent(&enemy->transform(), true);
        if (body) {
            rigid = p->AddComponent<engine::Rigidbody>();
            // Without this the body would pick up speed by falling, and the push test could not
            // expect a velocity of exactly zero.
            rigid->SetUseGravity(false);
        }
        // The part was moved outside a physics step; syncing lets the next ray meet it where it
        // now stands.
        engine::Physics::SyncTransforms();
    }
    BaseEnemy* enemy;
    // Stays null unless the dummy was made with a body.
    engine::Rigidbody* rigid = nullptr;
};

class ShotTest : public ::testing::Test {
protected:
    // A failed assertion here makes googletest skip the test body, so the tests can use the gun
    // without checking it again.
    void SetUp() override {
        g.StartPlay();
        ASSERT_NE(g.gun(), nullptr);
        // Straight ahead and level, above the street: nothing of the level within reach.
        g.player().AimTo(-10, 0);
    }
    // The order counts: the gun type is chosen in the data before LoadGun is called, and the
    // loaded gun is then prepared and given 1.2 s before the shot.
    void Fire(GunTypeName type) {
        g.data().SetCurrentGun(type);
        g.player().LoadGun();
        g.player().SniperGun->Preparing();
        g.Seconds(1.2);
        g.Shoot();
    }
    // googletest builds a new fixture for each test, so health, pools and the chosen gun do not
    // carry over between cases.
    AimGame g;
};

// blood is the number of effects the shot adds, while labels is the number active after it.
struct EffectCase {
    const char* name;
    const char* part;
    bool lastShot;
    int blood;
    int labels;
};

class RifleEffectTest : public ShotTest, public ::testing::WithParamInterface<EffectCase> {};

// The shot is spelled out as press, half a second's hold, release and one frame, so that the
// effects are looked at right after it. Blood is counted as a difference, as some may already be
// active. The health check applies to the last shot too: it still does damage and leaves out just
// the blood and the label.
TEST_P(RifleEffectTest, BloodAndTheHeadShotLabelFollowAHitUnlessItIsTheLastShot) {
    const EffectCase c = GetParam();
    Dummy dummy(g, c.part, 10);
    g.levelManager->IsLastShot = c.lastShot;
    const int blood = CountActive("Blood");
    g.Down();
    g.Seconds(0.5);
    g.Up();
    g.Run(1);
    EXPECT_LT(dummy.enemy->HeathPoint, 100.0f);
    EXPECT_EQ(CountActive("Blood") - blood, c.blood);
    const std::vector<engine::GameObject*> labels = FindActive("HeadShotLabel");
    ASSERT_EQ(static_cast<int>(labels.size()), c.labels);
    if (c.labels) {
        const Vector3 hit = g.gun()->hit.point;
        // The offset is along the world axes, so a hit at (0, 10, 20) puts the label at (0, 15,
        // 23).
        EXPECT_TRUE(Near(labels[0]->transform().position(), hit + Vector3(0, 5, 3)))
            << "five above and three behind the hit";
        g.Seconds(2.0);
        EXPECT_EQ(CountActive("HeadShotLabel"), 0) << "the label goes back to the pool";
    }
}

// Head and LethalLastShot hit the same part and differ in the last-shot flag alone, so the missing
// blood and label can come from nothing else.
INSTANTIATE_TEST_SUITE_P(Hits, RifleEffectTest,
                         ::testing::Values(EffectCase{"Body", "Spine", false, 1, 0},
                                           EffectCase{"Head", "Neck", false, 1, 1},
                                           EffectCase{"LethalLastShot", "Neck", true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PushCase {
    const char* name;
    bool dead;
    bool takesEffects;
    bool pushed;
};

class RiflePushTest : public ShotTest, public ::testing::WithParamInterface<PushCase> {};

// The push is looked at twice: one frame after the release the velocity must still be exactly
// zero, and three frames later it must have a part along the camera's forward direction if the
// monster is to be pushed. The dot product picks out that part and leaves sideways motion aside.
TEST_P(RiflePushTest, ALiveMonsterThatTakesBulletEffectsIsPushedAFrameLater) {
    const PushCase c = GetParam();
    Dummy dummy(g, "Spine", 10, true);
    dummy.enemy->IsDieState = c.dead;
    dummy.enemy->IsTakeEffectBullet = c.takesEffects;
    g.Down();
    g.Seconds(0.5);
    g.Up();
    g.Run(1);
    EXPECT_EQ(dummy.rigid->velocity().magnitude(), 0.0f) << "nothing in the frame of the shot";
    g.Run(3);
    const float forward = Vector3::Dot(dummy.rigid->velocity(), g.camera().transform().forward());
    if (c.pushed)
        EXPECT_GT(forward, 1.0f);
    else
        EXPECT_NEAR(forward, 0.0f, 1e-4f);
}

// Each unpushed case turns off one condition: Dead still takes bullet effects, and IgnoresBullets
// is still alive.
INSTANTIATE_TEST_SUITE_P(Monsters, RiflePushTest,
                         ::testing::Values(PushCase{"Alive", false, true, true},
                                           PushCase{"Dead", true, true, false},
                                           PushCase{"IgnoresBullets", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class ExcludedLayerTest : public ShotTest, public ::testing::WithParamInterface<const char*> {};

// The box stands at 5 and the monster at 12 on the same line, so the monster can lose health only
// if the ray goes through the box.
TEST_P(ExcludedLayerTest, TheRifleRayPassesThroughTheLayer) {
    const int layer = engine::LayerMask::NameToLayer(GetParam());
    // NameToLayer gives a negative number for an unknown name; without this check a renamed layer
    // would put the box on no valid layer and the test would prove nothing.
    ASSERT_GE(layer, 0);
    g.BoxAhead("InTheWay", layer, 5);
    Dummy dummy(g, "Spine", 12);
    g.Shoot();
    EXPECT_LT(dummy.enemy->HeathPoint, 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Layers, ExcludedLayerTest,
                         ::testing::Values("Sky", "Bullet", "Water", "Normal Bullet", "Part", "Piece"),
                         [](const auto& info) {
                             // googletest allows no spaces in a parameter's name, so Normal Bullet
                             // becomes NormalBullet.
                             std::string n = info.param;
                             n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
                             return n;
                         });

TEST_F(ShotTest, AVolumeAroundTheCameraIsNotHitAndAnotherLayerStopsTheRay) {
    // A monster's trigger around the camera: the ray starts inside it and does not see it.
    BaseEnemy* around = engine::GameObject::Create("Around")->AddComponent<BaseEnemy>();
    engine::GameObject* shell = g.BoxAhead("Spine", 14, 0, 6);
    shell->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    shell->transform().SetParent(&around->transform(), true);
    // The wall at 6 lies between the camera and the monster at 12. The first shot must stop there;
    // the second, with the wall hidden, must reach the monster, which shows that the wall and not
    // the surrounding trigger had blocked it.
    engine::GameObject* wall = g.BoxAhead("Wall", 0, 6);
    Dummy behind(g, "Spine", 12);
    g.Shoot();
    EXPECT_EQ(around->HeathPoint, 100.0f);
    EXPECT_EQ(behind.enemy->HeathPoint, 100.0f) << "the default layer stops the ray";
    wall->SetActive(false);
    // Hiding the wall has to reach the physics world before the next ray is cast.
    engine::Physics::SyncTransforms();
    g.Shoot();
    EXPECT_EQ(around->HeathPoint, 100.0f);
    EXPECT_LT(behind.enemy->HeathPoint, 100.0f);
}

// An intact block (child 0) and its broken building (child 1, hidden).
struct Building {
    explicit Building(AimGame& g) {
        root = engine::GameObject::Create("House");
        block = g.BoxAhead("Block", 23, 10, 3);
        // The block must be parented before Broken is created, as that order makes it child 0 and
        // the broken building child 1.
        block->transform().SetParent(&root->transform(), true);
        engine::GameObject* b = engine::GameObject::Create("Broken", &root->transform());
        engine::GameObject::Create("Section1", &b->transform());
        broken = b->AddComponent<BrokenBuilding>();
        b->SetActive(false);
        engine::Physics::SyncTransforms();
    }
    engine::GameObject* root;
    engine::GameObject* block;
    BrokenBuilding* broken;
};

struct BlockCase {
    const char* name;
    GunTypeName gun;
    bool breaksAll;
};

class BlockTest : public ShotTest, public ::testing::WithParamInterface<BlockCase> {};

// Both guns must hide the block and show the broken building. They differ in IsBreakAll, which the
// plasma sets and the rifle leaves false.
TEST_P(BlockTest, AShotOnAnIntactBlockSwapsItForTheBrokenBuilding) {
    Building house(g);
    Fire(GetParam().gun);
    EXPECT_FALSE(house.block->activeSelf());
    EXPECT_TRUE(house.broken->gameObject().activeSelf());
    EXPECT_EQ(house.broken->IsBreakAll, GetParam().breaksAll);
}

INSTANTIATE_TEST_SUITE_P(Guns, BlockTest,
                         ::testing::Values(BlockCase{"Rifle", GunTypeName::Normal, false},
                                           BlockCase{"Plasma", GunTypeName::Plasma, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Monsters start at 100 health, as the other tests here rely on, so a hit of a hundred on the body
// brings this one to zero at once.
TEST_F(ShotTest, ThePlasmaRayDealsAHundredAndLeavesNoProjectile) {
    Dummy dummy(g, "Spine", 10);
    Fire(GunTypeName::Plasma);
    EXPECT_LE(dummy.enemy->HeathPoint, 0.0f);
    EXPECT_TRUE(dummy.enemy->isDestroyBody);
    EXPECT_EQ(CountActive("PlasmaBullet"), 0) << "the plasma's bullet copy went back at once";
}

struct AimCase {
    const char* name;
    int layer; // -1: nothing ahead
    bool fired;
    TargetType target;
};

class ProjectileAimTest : public ShotTest, public ::testing::WithParamInterface<AimCase> {};

// Goes through the steps of Fire with the cannon, but runs a single frame after the release, so
// the bullet is examined just after it was fired.
TEST_P(ProjectileAimTest, TheProjectileFollowsABodyPartOrFliesToThePointHit) {
    const AimCase c = GetParam();
    engine::GameObject* target = c.layer >= 0 ? g.BoxAhead("Target", c.layer, 10) : nullptr;
    g.data().SetCurrentGun(GunTypeName::Cannon);
    g.player().LoadGun();
    g.player().SniperGun->Preparing();
    g.Seconds(1.2);
    g.Down();
    g.Seconds(0.5);
    g.Up();
    g.Run(1);
    // The shot was the cannon's last-but-two: the cannon still holds its bullet.
    engine::GameObject* copy = g.gun()->bulletObj.get();
    ASSERT_NE(copy, nullptr);
    auto* bullet = copy->GetComponent<DestroyBullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->IsFire, c.fired);
    // With nothing ahead the bullet stays unfired and has no target worth comparing.
    if (!c.fired)
        return;
    // A body part is followed by its transform. For a ground hit the stored point is compared
    // instead: it must lie 8.4 to 9.6 from the camera, nearer than the box's distance of 10
    // because the ray meets its front face.
    EXPECT_EQ(bullet->targetType, c.target);
    if (c.target == TargetType::Destroy)
        EXPECT_EQ(bullet->targetTrans.get(), &target->transform());
    else
        EXPECT_NEAR((bullet->groundPointPos - g.camera().transform().position()).magnitude(), 9.0f, 0.6f);
}

// Layers 14 and 21 are followed, layer 8 gives a fixed point. The target given for Nothing is not
// read, as the test returns before it.
INSTANTIATE_TEST_SUITE_P(Targets, ProjectileAimTest,
                         ::testing::Values(AimCase{"BodyPart", 14, true, TargetType::Destroy},
                                           AimCase{"Armour", 21, true, TargetType::Destroy},
                                           AimCase{"Ground", 8, true, TargetType::Bound},
                                           AimCase{"Nothing", -1, false, TargetType::Bound}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotTest, TheRifleShowsOnlyTheEquippedWeaponSkin) {
    // The skin is set before LoadGun so that the newly loaded rifle picks it up.
    g.data().SetIdItem(TypeEquipment::WEAPON, 3);
    g.player().LoadGun();
    g.Run(1);
    auto* rifle = dynamic_cast<NormalGun*>(g.gun());
    ASSERT_NE(rifle, nullptr);
    // Skin 3 needs at least four entries; with fewer, the loop would find each skin hidden and
    // pass without seeing the equipped one.
    ASSERT_GT(rifle->gunList.size(), 3u);
    for (std::size_t i = 0; i < rifle->gunList.size(); ++i)
        EXPECT_EQ(rifle->gunList[i]->activeSelf(), i == 3) << "skin " << i;
    EXPECT_EQ(rifle->transform().parent(), &g.camera().transform()) << "held under the main camera";
    EXPECT_TRUE(Near(rifle->transform().localPosition(), BaseGun::kRestPosition));
}

// Aims at the level's monsters in turn; the first one a ray along the aim reaches, or null.
BaseEnemy* AimAtAMonster(AimGame& g) {
    // Turns the player towards each monster's spine, then casts the rifle's own ray to see whether
    // it gets there. The aim may stop at its limits, or a wall or another monster may be in the
    // way, so the hit must be on layer 14 and belong to this very monster. On success the camera
    // is left aimed at it, ready for the release; on null it stays on the last one tried.
    for (const auto& ref : g.levelManager->EnenmyInLevelList) {
        BaseEnemy* e = ref.get();
        engine::Transform* spine = e ? e->transform().Find("Puppet/Spine") : nullptr;
        if (!spine)
            continue;
        g.AimAt(spine->position());
        const engine::Transform& cam = g.camera().transform();
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(cam.position(), cam.forward(), hit, BaseGun::kShotRange,
                                     NormalGun::RayMask()) &&
            hit.collider && hit.collider->gameObject().layer() == 14 &&
            hit.collider->transform().IsChildOf(e->transform()))
            return e;
    }
    return nullptr;
}

// Fires twice in one game, with 1.3 s between the shots, to show that the gun works again after
// its first. The health is read just before the release, so a monster already hurt by the first
// shot can be the target of the second.
TEST(ShippedLevelShotTest, ShotsThroughTheAimAreaLowerAPlacedMonstersHealth) {
    AimGame g;
    g.StartPlay();
    for (int shot = 0; shot < 2; ++shot) {
        g.Down();
        g.Seconds(0.5);
        // The monsters walk: the aim follows one up to the release, as a player's would.
        BaseEnemy* target = AimAtAMonster(g);
        ASSERT_NE(target, nullptr) << "no monster of the level in the open within the aim limits";
        const float before = target->HeathPoint;
        g.Up();
        g.Run(1);
        EXPECT_LT(target->HeathPoint, before) << "shot " << shot;
        EXPECT_TRUE(g.gun()->IsEnemy);
        // The gun must have recorded the monster aimed at, not merely have hurt it.
        EXPECT_EQ(static_cast<NormalGun*>(g.gun())->m_enemy.get(), target);
        g.Seconds(1.3);
    }
}

} // namespace
