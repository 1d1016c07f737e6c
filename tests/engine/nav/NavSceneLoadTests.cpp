// The navigation mesh of a level comes from loading the level: a scene file with a ground and a
// wall, loaded through the SceneManager, is baked before its Start calls run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavRegistration.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/support/TempDir.h"

namespace engine::test {

namespace {

// Asks for the far side of the wall in Start, as a monster's script would.
class GoEast : public Behaviour {
public:
    // Both flags are filled in by Start and read by the test once frames have run.
    bool accepted = false;
    bool onMeshAtStart = false;
    void Start() override {
        // Needs a NavMeshAgent on the same object, as the Walker in kLevel has.
        auto* agent = GetComponent<NavMeshAgent>();
        onMeshAtStart = agent->isOnNavMesh();
        accepted = agent->SetDestination({6, 0, 0});
    }
};

// A 30 m ground and a 16 m wall across the way from x = -6 to x = 6.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "NavMeshSource", "size": [30, 1, 30]}]},
  {"name": "Wall", "position": [0, 1.5, 0],
   "components": [{"type": "NavMeshSource", "size": [1, 3, 16], "walkable": false}]},
  {"name": "Walker", "position": [-6, 0, 0],
   "components": [{"type": "NavMeshAgent", "speed": 6}, {"type": "GoEast"}]}
]})";

} // namespace

// Builds scenes from JSON files in a temporary directory instead of baking a mesh by hand, so a
// mesh can only come from loading a level.
class NavSceneLoadTest : public ::testing::Test {
protected:
    NavSceneLoadTest() : db(dir.path(), registry) {
        RegisterNavComponents(registry);
        // The name has to match the "type" text in kLevel, and it must be registered before the
        // level is loaded.
        registry.Register<GoEast>("GoEast");
        Debug::SetSink([this](int level, std::string_view message) {
            if (level >= Debug::LevelWarning)
                messages.emplace_back(message);
        });
        Write("scenes/Level.scene.json", kLevel);
        Write("scenes/Menu.scene.json", R"({"objects": [{"name": "Title"}]})");
        // The position in this list is the index given to Load: 0 is the level, 1 the menu.
        engine.scenes().SetBuildList(
            {{"Level", "scenes/Level.scene.json"}, {"Menu", "scenes/Menu.scene.json"}});
        engine.scenes().SetSceneBuilder(SceneLoader::MakeBuilder(db));
    }
    ~NavSceneLoadTest() override { Debug::SetSink(nullptr); }

    void Write(const std::string& file, const std::string& text) {
        const auto path = dir.path() / file;
        // An ofstream does not create missing directories. The temporary stream below closes at
        // the end of its statement, so the text is on disk before a scene is loaded.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    Scene* Load(int index) {
        std::string error;
        Scene* s = engine.scenes().LoadScene(index, &error);
        EXPECT_NE(s, nullptr) << error;
        return s;
    }

    std::vector<std::string> messages;
    // Order matters from here: db is built from dir and registry, and nav from engine, so each
    // must be declared after what it uses.
    TempDir dir;
    ComponentRegistry registry;
    AssetDatabase db;
    Engine engine;
    NavigationSystem nav{engine};
};

TEST_F(NavSceneLoadTest, LoadingALevelBakesItAndTheAgentWalksAroundTheWall) {
    Scene* level = Load(0);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(nav.navMesh(), nullptr);
    // The Walker is the last object in kLevel; adding another root object after it would break
    // this lookup.
    GameObject* walker = level->GetRootGameObjects().back();
    auto* agent = walker->GetComponent<NavMeshAgent>();
    auto* script = walker->GetComponent<GoEast>();
    EXPECT_TRUE(agent->isOnNavMesh());

    float pathLength = 0, widest = 0;
    bool arrived = false;
    for (int frame = 0; frame < 600 && !arrived; ++frame) {
        engine.Tick(Engine::kHeadlessDelta);
        // Zero means not measured yet, so the length is taken once, on the first frame with a
        // finished path.
        if (pathLength == 0 && !agent->pathPending() && agent->hasPath())
            pathLength = agent->remainingDistance();
        // The wall is 16 m long and centred, so its ends lie at z = -8 and 8; getting round it
        // takes the walker beyond 8 on one side.
        widest = std::max(widest, std::fabs(walker->transform().position().z));
        arrived = !agent->pathPending() && agent->hasPath() && agent->remainingDistance() < 0.1f;
    }
    EXPECT_TRUE(script->onMeshAtStart);
    EXPECT_TRUE(script->accepted);
    ASSERT_TRUE(arrived);
    // Straight through would be 12 m; round an end of the wall it is about 21.
    EXPECT_GT(pathLength, 18.0f);
    EXPECT_GT(widest, 8.0f);
    const Vector3 end = walker->transform().position();
    // Height is left out, so only the position on the ground counts.
    EXPECT_LT(Vector3::Distance({end.x, 0, end.z}, {6, 0, 0}), 0.3f);
}

TEST_F(NavSceneLoadTest, ScenesWithoutSourcesKeepTheMeshAndBakingCanBeTurnedOff) {
    ASSERT_NE(Load(0), nullptr);
    const NavMesh* levelMesh = nav.navMesh();
    ASSERT_NE(levelMesh, nullptr);
    ASSERT_NE(Load(1), nullptr); // a menu over the level
    // The menu has no sources, so its load must leave the very same mesh object in place.
    EXPECT_EQ(nav.navMesh(), levelMesh);

    nav.bakeOnSceneLoad = false;
    // Clears the mesh first; otherwise the one from the earlier load would still be there and hide
    // whether a bake took place.
    nav.SetNavMesh(nullptr);
    ASSERT_NE(Load(0), nullptr);
    EXPECT_EQ(nav.navMesh(), nullptr);
}

TEST_F(NavSceneLoadTest, AHookInstalledBeforeTheSystemRunsAfterTheBake) {
    int calls = 0;
    const NavMesh* seen = nullptr;
    NavigationSystem* current = nullptr;
    engine.scenes().sceneLoaded = [&](Scene&) {
        ++calls;
        // Notes what the mesh is at the moment the hook runs; a null here would mean the hook came
        // before the bake.
        seen = current ? current->navMesh() : nullptr;
    };
    {
        // Created after the hook is set and destroyed at the end of this block, which covers both
        // taking the hook over and giving it back.
        NavigationSystem inner{engine};
        current = &inner;
        ASSERT_NE(Load(0), nullptr);
        EXPECT_EQ(calls, 1);
        EXPECT_NE(seen, nullptr);
    }
    // The inner system is gone, so the hook must not follow the old pointer during the next load.
    current = nullptr;
    ASSERT_NE(Load(1), nullptr); // the inner system handed the hook back when it went
    EXPECT_EQ(calls, 2);
}

} // namespace engine::test
