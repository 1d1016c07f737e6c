#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavRegistration.h"
#include "engine/nav/SceneNavMeshBaker.h"
#include "tests/engine/nav/NavFixture.h"

namespace engine::test {
namespace {

TEST_F(NavTest, BakedGroundIsWalkableAndBlocksAreCarvedOut) {
    NavMesh* mesh = nav.navMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->polygonCount(), 0);
    Vector3 hit;
    const Vector3 search{0.5f, 2, 0.5f};
    ASSERT_TRUE(mesh->SamplePosition({10, 0, 10}, search, hit));
    EXPECT_NEAR(hit.y, 0, 0.25f);
    // Inside the block, and on its roof (an obstacle is never floor), there is no mesh.
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, search, hit));
    EXPECT_FALSE(mesh->SamplePosition({0, 3, 0}, search, hit));
    // The mesh keeps the agent radius away from the block's sides and the ground's rim.
    EXPECT_FALSE(mesh->SamplePosition({2.2f, 0, 0}, {0.1f, 2, 0.1f}, hit));
    EXPECT_TRUE(mesh->SamplePosition({2.8f, 0, 0}, {0.1f, 2, 0.1f}, hit));
    EXPECT_FALSE(mesh->SamplePosition({19.8f, 0, 0}, {0.1f, 2, 0.1f}, hit));
}

// A grid of unturned blocks like this one once sent the detail-mesh step of the library into a
// loop that ate memory until it crashed.
TEST(NavMeshBake, CityBlockLevelBakes) {
    std::vector<NavMeshBuildSource> level(1);
    level[0].center = {0, -0.5f, 0};
    level[0].halfExtents = {50, 0.5f, 50};
    for (int i = 0; i < 24; ++i) {
        NavMeshBuildSource b;
        const float w = 8.0f + static_cast<float>((i * 7) % 5);
        b.halfExtents = {w * 0.5f, 3.0f + static_cast<float>((i * 3) % 6), w * 0.4f};
        b.center = {-40.0f + static_cast<float>(i % 6) * 16.0f, b.halfExtents.y,
                    -36.0f + static_cast<float>(i / 6) * 24.0f};
        b.walkable = false;
        level.push_back(b);
    }
    Engine engine;
    std::string error;
    auto mesh = NavMesh::Bake(level, NavMeshBuildSettings{}, &error);
    ASSERT_NE(mesh, nullptr) << error;
    Vector3 hit;
    EXPECT_TRUE(mesh->SamplePosition({-32, 0, -24}, {0.1f, 2, 0.1f}, hit));  // a street crossing
    EXPECT_FALSE(mesh->SamplePosition({-40, 0, -36}, {0.1f, 2, 0.1f}, hit)); // inside a block
}

TEST(NavMeshBake, BadInputGivesAClearError) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto level = [] { return TestLevel(); };
    struct Case {
        const char* name;
        std::vector<NavMeshBuildSource> sources;
        NavMeshBuildSettings settings;
        const char* expected;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, {}, "no build sources"});
    {
        auto s = level();
        s[1].center.x = nan;
        cases.push_back({"nan centre", s, {}, "source 1 has a non-finite"});
    }
    {
        auto s = level();
        s[0].halfExtents.z = 0;
        cases.push_back({"zero size", s, {}, "source 0 has a zero or negative size"});
    }
    {
        auto s = level();
        s[2].rotation = {0, 0, 0, 0};
        cases.push_back({"bad rotation", s, {}, "not a unit quaternion"});
    }
    {
        auto s = level();
        for (auto& src : s)
            src.walkable = false;
        cases.push_back({"nothing walkable", s, {}, "no walkable source"});
    }
    {
        NavMeshBuildSettings st;
        st.cellSize = nan;
        cases.push_back({"nan cell size", level(), st, "non-finite"});
    }
    {
        auto s = level();
        s[0].halfExtents = {1e7f, 0.5f, 1e7f};
        cases.push_back({"too large", s, {}, "level too large"});
    }
    {
        // Ground smaller than the agent: nothing is left after erosion.
        NavMeshBuildSource tiny;
        tiny.halfExtents = {0.3f, 0.1f, 0.3f};
        cases.push_back({"eroded away", {tiny}, {}, "no walkable area"});
    }
    Engine engine; // the log goes through the engine's debug facade
    Debug::SetSink([](int, std::string_view) {});
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(NavMesh::Bake(c.sources, c.settings, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
    Debug::SetSink(nullptr);
}

TEST_F(NavTest, SceneSourcesBakeIntoTheRunningSystem) {
    GameObject* ground = GameObject::Create("ground", scene);
    auto* g = ground->AddComponent<NavMeshSource>();
    g->shape = NavMeshSourceShape::Quad;
    g->size = {1, 0, 1};
    ground->transform().SetLocalScale({30, 1, 30}); // scale reaches the bake
    GameObject* building = GameObject::Create("building", scene);
    building->transform().SetPosition({5, 1, 0});
    building->transform().SetEulerAngles({0, 45, 0});
    auto* b = building->AddComponent<NavMeshSource>();
    b->size = {4, 2, 4};
    b->walkable = false;
    // Sources on inactive objects are left out.
    GameObject* hidden = GameObject::Create("hidden", scene);
    hidden->AddComponent<NavMeshSource>()->walkable = false;
    hidden->SetActive(false);

    // Agents of a loading level wake before the bake; the new mesh picks them up.
    nav.SetNavMesh(nullptr);
    NavMeshAgent* early = MakeAgent({-10, 0, 10});
    EXPECT_FALSE(early->isOnNavMesh());

    ASSERT_EQ(SceneNavMeshBaker::CollectSources(*scene).size(), 2u);
    ASSERT_TRUE(BakeSceneNavMesh(*scene));
    EXPECT_TRUE(early->isOnNavMesh());
    Vector3 hit;
    const Vector3 search{0.1f, 2, 0.1f};
    EXPECT_TRUE(nav.navMesh()->SamplePosition({-10, 0, 10}, search, hit));
    EXPECT_TRUE(nav.navMesh()->SamplePosition({0, 0, 0}, search, hit)); // the hidden box is not there
    // Turned 45 degrees the building is a diamond reaching 2.83 m along the axes: both points
    // would read the other way round for an unturned box.
    EXPECT_FALSE(nav.navMesh()->SamplePosition({5, 0, 2.6f}, search, hit));
    EXPECT_TRUE(nav.navMesh()->SamplePosition({7.2f, 0, 1.8f}, search, hit));
    EXPECT_FALSE(nav.navMesh()->SamplePosition({20, 0, 0}, search, hit)); // beyond the 30 m quad
}

TEST_F(NavTest, ContentNamesTheNavComponentsAndTheirFields) {
    ComponentRegistry registry;
    RegisterNavComponents(registry);
    const auto agentFields = registry.FieldNames("NavMeshAgent");
    for (const char* name : {"speed", "angularSpeed", "acceleration", "stoppingDistance", "radius", "height"})
        EXPECT_NE(std::find(agentFields.begin(), agentFields.end(), name), agentFields.end()) << name;
    auto* src = GameObject::Create("ground", scene)->AddComponent<NavMeshSource>();
    std::string error;
    EXPECT_TRUE(registry.SetField(*src, "shape", "Quad", &error)) << error;
    EXPECT_EQ(src->shape, NavMeshSourceShape::Quad);
    EXPECT_FALSE(registry.SetField(*src, "shape", "Sphere", &error));
}

} // namespace
} // namespace engine::test
