// Level scenes with breakable buildings, loaded by the running game through the scene manager:
// the buildings stand at the top of the scene, hidden twins and all, and the navigation mesh
// bakes with the intact blocks carved out, so paths lead round them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "app/GameRuntime.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/SceneNavMeshBaker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/destruction/Brick.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/combat/destruction/ObjectSpawning.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "tests/support/RunningGame.h"
#include "tests/support/TempDir.h"

using engine::Vector3;

namespace {

// A placed breakable building: its world footprint from the intact block's collider.
struct Footprint {
    engine::GameObject* building;
    Vector3 centre;
    float halfX, halfZ;
    bool Contains(float x, float z, float margin) const {
        return std::fabs(x - centre.x) < halfX - margin && std::fabs(z - centre.z) < halfZ - margin;
    }
};

std::vector<Footprint> Breakables(engine::Scene& scene) {
    std::vector<Footprint> out;
    for (engine::GameObject* go : scene.GetRootGameObjects()) {
        if (go->transform().childCount() < 2 ||
            !go->transform().GetChild(1)->gameObject().GetComponent<BrokenBuilding>())
            continue;
        auto* box = go->transform().GetChild(0)->gameObject().GetComponent<engine::BoxCollider>();
        if (!box)
            continue;
        const Vector3 s = go->transform().lossyScale();
        // Turned by a multiple of 90 degrees about y: the footprint stays axis-aligned.
        out.push_back({go, go->transform().position(), box->size().x * s.x / 2, box->size().z * s.z / 2});
    }
    return out;
}

// The straight path between two points on the mesh, or empty when there is none.
std::vector<Vector3> StraightPath(const engine::NavMesh& mesh, const Vector3& a, const Vector3& b) {
    const float extents[3] = {0.5f, 1.0f, 0.5f};
    const float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
    dtPolyRef start = 0, end = 0;
    float na[3], nb[3];
    mesh.query()->findNearestPoly(pa, extents, &mesh.filter(), &start, na);
    mesh.query()->findNearestPoly(pb, extents, &mesh.filter(), &end, nb);
    if (!start || !end)
        return {};
    dtPolyRef polys[256];
    int count = 0;
    if (dtStatusFailed(mesh.query()->findPath(start, end, na, nb, &mesh.filter(), polys, &count, 256)) ||
        !count || polys[count - 1] != end)
        return {};
    float corners[3 * 64];
    int n = 0;
    mesh.query()->findStraightPath(na, nb, polys, count, corners, nullptr, nullptr, &n, 64);
    std::vector<Vector3> out;
    for (int i = 0; i < n; ++i)
        out.push_back({corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]});
    return out;
}

bool CrossesFootprint(const std::vector<Vector3>& path, const Footprint& f) {
    for (std::size_t i = 1; i < path.size(); ++i)
        for (int k = 0; k <= 20; ++k) {
            const Vector3 p = path[i - 1] + (path[i] - path[i - 1]) * (static_cast<float>(k) / 20.0f);
            if (f.Contains(p.x, p.z, 0.15f))
                return true;
        }
    return false;
}

struct Case {
    LevelType type;
    int level;
    const char* scene;
};

TEST(LevelBuildings, BreakableBuildingsLoadAtTheTopOfTheSceneAndTheNavMeshGoesRoundThem) {
    RunningGame game;
    ASSERT_TRUE(game.runtime);
    const Case cases[] = {{LevelType::NormalLevel, 5, "Level05"},
                          {LevelType::NormalLevel, 6, "Level06"},
                          {LevelType::Bonus, 1, "Bonus1"},
                          {LevelType::Tutorial, 1, "Tutorial"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        game.errors.clear();
        LevelManager* lm = game.Load(c.type, c.level);
        ASSERT_TRUE(lm);
        engine::Scene& scene = *lm->gameObject().scene();
        EXPECT_EQ(scene.name(), c.scene);
        EXPECT_TRUE(game.errors.empty()) << game.errors.front();
        EXPECT_FALSE(lm->BuildingData.empty());
        for (const auto& t : lm->BuildingData)
            EXPECT_TRUE(t.get()) << t.id();

        const std::vector<Footprint> buildings = Breakables(scene);
        ASSERT_GE(buildings.size(), 5u);
        for (const Footprint& f : buildings) {
            EXPECT_TRUE(f.building->transform().GetChild(0)->gameObject().activeSelf());
            EXPECT_FALSE(f.building->transform().GetChild(1)->gameObject().activeSelf());
        }

        std::string error;
        std::unique_ptr<engine::NavMesh> mesh = engine::SceneNavMeshBaker::Bake(scene, {}, &error);
        ASSERT_TRUE(mesh) << error;
        int around = 0;
        for (const Footprint& f : buildings) {
            Vector3 hit;
            EXPECT_FALSE(mesh->SamplePosition(f.centre, {0.3f, 0.5f, 0.3f}, hit))
                << f.building->name << ": the ground under the building is walkable";
            // Opposite sides of the building, where both are open ground.
            const Vector3 pairs[][2] = {{{-f.halfX - 1.2f, 0, 0}, {f.halfX + 1.2f, 0, 0}},
                                        {{0, 0, -f.halfZ - 1.2f}, {0, 0, f.halfZ + 1.2f}}};
            for (const auto& pair : pairs) {
                Vector3 a, b;
                if (!mesh->SamplePosition(f.centre + pair[0], {0.3f, 1.0f, 0.3f}, a) ||
                    !mesh->SamplePosition(f.centre + pair[1], {0.3f, 1.0f, 0.3f}, b))
                    continue;
                const std::vector<Vector3> path = StraightPath(*mesh, a, b);
                if (path.empty())
                    continue; // the far side is closed off by a neighbour
                ++around;
                EXPECT_FALSE(CrossesFootprint(path, f)) << f.building->name << ": a path runs through it";
                EXPECT_GT(path.size(), 2u) << f.building->name << ": the path does not turn round it";
            }
        }
        EXPECT_GE(around, 3) << "too few buildings with open ground on two sides";
    }
}

// The props a level's spawners place are the level's: they sit in its scene where the spawners
// stand and leave with it, never in the game's own scene, which outlives every level.
TEST(LevelProps, SpawnedPropsBelongToTheirLevelsScene) {
    RunningGame game;
    ASSERT_TRUE(game.runtime);
    const std::set<std::string> props = {"Crate",  "FlowerPot", "Cone",     "Pumpkin",
                                         "Bucket", "SandPile",  "ToyBlock", "ToyBall"};
    auto isProp = [&](const engine::GameObject& go) {
        const std::size_t clone = go.name.find("(Clone)");
        return clone != std::string::npos && props.count(go.name.substr(0, clone));
    };
    for (const int level : {5, 6, 5}) {
        SCOPED_TRACE(level);
        LevelManager* lm = game.Load(LevelType::NormalLevel, level);
        ASSERT_TRUE(lm);
        game.Run(5);
        engine::Scene* scene = lm->gameObject().scene();
        std::vector<Vector3> spawners;
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (ObjectSpawning* s : root->GetComponentsInChildren<ObjectSpawning>())
                spawners.push_back(s->transform().position());
        ASSERT_FALSE(spawners.empty());
        int placed = 0;
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (const Vector3& at : spawners)
                placed += isProp(*root) && (root->transform().position() - at).magnitude() < 1e-3f;
        EXPECT_EQ(placed, static_cast<int>(spawners.size()));
        for (engine::GameObject* root : GameManager::Instance()->gameObject().scene()->GetRootGameObjects())
            EXPECT_FALSE(isProp(*root)) << root->name << " is in the game's scene";
    }
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

// The pairs Bullet holds between an object on layer `a` and one on layer `b`.
int PairsBetween(int a, int b) {
    btBroadphasePairArray& pairs =
        engine::PhysicsWorld::Current()->bullet().getPairCache()->getOverlappingPairArray();
    const int ma = 1 << a, mb = 1 << b;
    int n = 0;
    for (int i = 0; i < pairs.size(); ++i) {
        const int g0 = pairs[i].m_pProxy0->m_collisionFilterGroup,
                  g1 = pairs[i].m_pProxy1->m_collisionFilterGroup;
        n += ((g0 & ma) && (g1 & mb)) || ((g0 & mb) && (g1 & ma));
    }
    return n;
}

// In the game's world resting bricks pair neither with each other nor with the ground, so a
// broken building costs little while it stands; a monster's part entering a brick still knocks
// it loose.
TEST(LevelBuildings, ShownBricksRestWithoutPairsAndStillMeetMonsters) {
    RunningGame game;
    ASSERT_TRUE(game.runtime);
    LevelManager* lm = game.Load(LevelType::NormalLevel, 5);
    ASSERT_TRUE(lm);
    const std::vector<Footprint> buildings = Breakables(*lm->gameObject().scene());
    ASSERT_FALSE(buildings.empty());
    engine::GameObject& house = *buildings.front().building;
    house.transform().GetChild(0)->gameObject().SetActive(false);
    engine::GameObject& broken = house.transform().GetChild(1)->gameObject();
    broken.SetActive(true);
    game.Run(2);
    EXPECT_EQ(PairsBetween(19, 19), 0);
    EXPECT_EQ(PairsBetween(19, 8), 0);

    Brick* brick = broken.GetComponent<BrokenBuilding>()->brickList1.front().get();
    engine::GameObject* part = engine::GameObject::Create("Part", lm->gameObject().scene());
    part->SetLayer(Brick::kBodyPartLayer);
    part->transform().SetPosition(brick->transform().position());
    part->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    part->AddComponent<engine::BoxCollider>();
    game.Run(2);
    EXPECT_FALSE(brick->gameObject().GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_GT(PairsBetween(19, 14), 0);
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

} // namespace
