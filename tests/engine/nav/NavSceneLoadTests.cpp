// The navigation mesh of a level comes from loading the level: a scene file with a ground and a
// wall, loaded through the SceneManager, gets its mesh (stored beside it, or baked) before its
// Start calls run; a scene that adds geometry in Start is baked at the end of its first frame.
// The validator rule holds the stored meshes to their scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentReport.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshContentRules.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavMeshFingerprint.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavRegistration.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/SceneNavMeshBaker.h"
#include "engine/nav/StoredNavMeshScenes.h"
#include "tests/support/TempDir.h"

namespace engine::test {

namespace {

// Asks for the far side of the wall in Start, as a monster's script would.
class GoEast : public Behaviour {
public:
    // Both flags start false, so a test that reads them as true knows that Start ran and what it
    // found at that moment.
    bool accepted = false;
    bool onMeshAtStart = false;
    void Start() override {
        // The script relies on an agent on its own object, which kLevel provides. The mesh state
        // is read before the request is made, so it tells what the agent already had when Start
        // began.
        auto* agent = GetComponent<NavMeshAgent>();
        onMeshAtStart = agent->isOnNavMesh();
        accepted = agent->SetDestination({6, 0, 0});
    }
};

// Puts up a wall across the way in Start, as a generated level places its buildings.
class BuildWall : public Behaviour {
public:
    // Centred at y 1.5 with a height of 3, the wall stands on the ground's top at y 0 and covers z
    // -8 to 8, the same obstacle that kLevel writes down in its scene text.
    void Start() override {
        // The wall is created in the builder's own scene, so it counts as that level's geometry
        // even when another level was loaded before it.
        GameObject* wall = GameObject::Create("Wall", gameObject().scene());
        wall->transform().SetPosition({0, 1.5f, 0});
        auto* source = wall->AddComponent<NavMeshSource>();
        source->size = {1, 3, 16};
        source->walkable = false;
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

// The same ground, its wall put up by the level's own set-up.
constexpr const char* kBuiltLevel = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "NavMeshSource", "size": [30, 1, 30]}, {"type": "NavMeshRuntimeBake"}]},
  {"name": "Builder", "components": [{"type": "BuildWall"}]},
  {"name": "Walker", "position": [-6, 0, 0], "components": [{"type": "NavMeshAgent"}]}
]})";

// Path corners from west of the wall round to its east, along it and across the open ground.
const Vector3 kQueries[][2] = {
    {{-6, 0, 0}, {6, 0, 0}}, {{-6, 0, -10}, {6, 0, 10}}, {{-12, 0, 12}, {-3, 0, -12}}};

// Compares two meshes by the paths they give, corner by corner within 0.1 mm. The size check comes
// before the loop because the index runs over `pa` and is used on `pb` as well. A failed ASSERT
// leaves this helper only, so the calling test goes on.
void ExpectSamePaths(const NavMesh& a, const NavMesh& b) {
    for (const auto& q : kQueries) {
        std::vector<Vector3> pa, pb;
        ASSERT_TRUE(a.CalculatePath(q[0], q[1], pa));
        ASSERT_TRUE(b.CalculatePath(q[0], q[1], pb));
        ASSERT_EQ(pa.size(), pb.size());
        for (std::size_t i = 0; i < pa.size(); ++i)
            EXPECT_LT(Vector3::Distance(pa[i], pb[i]), 1e-4f) << "corner " << i;
    }
}

} // namespace

// Sets up an engine over a temporary content folder with three levels, and collects what is
// logged. Tests rewrite the files between loads to change what the next load finds.
class NavSceneLoadTest : public ::testing::Test {
protected:
    // The component types have to be registered before the first scene is loaded, since the scene
    // text refers to them by name.
    NavSceneLoadTest() : db(dir.path(), registry) {
        RegisterNavComponents(registry);
        registry.Register<GoEast>("GoEast");
        registry.Register<BuildWall>("BuildWall");
        // Messages below warning level are dropped, so an empty `messages` means that nothing was
        // complained about, not that nothing was logged.
        Debug::SetSink([this](int level, std::string_view message) {
            if (level >= Debug::LevelWarning)
                messages.emplace_back(message);
        });
        Write("scenes/Level.scene.json", kLevel);
        Write("scenes/Menu.scene.json", R"({"objects": [{"name": "Title"}]})");
        Write("scenes/Town.scene.json", kBuiltLevel);
        // The position in this list is the index that Load takes: 0 is the level with its wall, 1
        // the menu, 2 the town that builds its wall in Start.
        engine.scenes().SetBuildList({{"Level", "scenes/Level.scene.json"},
                                      {"Menu", "scenes/Menu.scene.json"},
                                      {"Town", "scenes/Town.scene.json"}});
        engine.scenes().SetSceneBuilder(SceneLoader::MakeBuilder(db));
        // Points the system at the temporary folder, where StoreMeshes writes. For
        // scenes/Level.scene.json the file is scenes/Level.navmesh. When no such file was written,
        // the level has to be baked.
        nav.storedMeshFile = [this](const Scene& scene) {
            return dir.path() / NavMeshFile::PathBesideScene(scene.path());
        };
    }
    // The sink captures `this`, so it is taken out here, before the members it writes to are
    // destroyed.
    ~NavSceneLoadTest() override { Debug::SetSink(nullptr); }

    // Replaces a file that is already there. Binary mode keeps the bytes of an encoded mesh as
    // they are, zero bytes included.
    void Write(const std::string& file, const std::string& text) {
        const auto path = dir.path() / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Reports a failed load with its reason but still returns null, because ASSERT cannot be used
    // in a function that returns a value. Callers stop on null themselves.
    Scene* Load(int index) {
        std::string error;
        Scene* s = engine.scenes().LoadScene(index, &error);
        EXPECT_NE(s, nullptr) << error;
        return s;
    }

    // What the content generator does: a stored mesh beside each scene that keeps one.
    void StoreMeshes() {
        // The tile and the fingerprint must come from the same sources and the same default
        // settings, because the fingerprint is what ties the stored tile to its scene when it is
        // loaded.
        for (const StoredNavMeshScene& scene : ScenesWithStoredNavMeshes(db)) {
            NavMeshFile file;
            file.tile = NavMesh::BakeTileData(scene.sources, {});
            file.fingerprint = NavMeshFingerprint(scene.sources, {});
            Write(scene.meshFile, file.Encode());
        }
    }
    // A file that cannot be opened gives an empty string.
    std::string Read(const std::string& file) {
        std::ifstream in(dir.path() / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Looks for a fragment in the collected messages; errors count as well, since the sink keeps
    // everything from warning level up.
    bool Warned(std::string_view fragment) const {
        for (const std::string& m : messages)
            if (m.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> messages;
    TempDir dir;
    ComponentRegistry registry;
    // Built from `dir` and `registry`, so it has to be declared after both.
    AssetDatabase db;
    Engine engine;
    // Declared after the engine it works on, so it is destroyed first, while the engine still
    // exists.
    NavigationSystem nav{engine};
};

TEST_F(NavSceneLoadTest, LoadingALevelBakesItAndTheAgentWalksAroundTheWall) {
    Scene* level = Load(0);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(nav.navMesh(), nullptr);
    // The walker is the last object in kLevel, so it is the last root here; adding an object after
    // it in the text would break this lookup.
    GameObject* walker = level->GetRootGameObjects().back();
    auto* agent = walker->GetComponent<NavMeshAgent>();
    auto* script = walker->GetComponent<GoEast>();
    EXPECT_TRUE(agent->isOnNavMesh());

    float pathLength = 0, widest = 0;
    bool arrived = false;
    for (int frame = 0; frame < 600 && !arrived; ++frame) {
        engine.Tick(Engine::kHeadlessDelta);
        // Taken once, on the first frame with a finished path, because the remaining distance
        // shrinks as the walker moves.
        if (pathLength == 0 && !agent->pathPending() && agent->hasPath())
            pathLength = agent->remainingDistance();
        // The wall ends at z 8 and -8, so a sideways reach above 8 shows that the walker went
        // round an end and not through.
        widest = std::max(widest, std::fabs(walker->transform().position().z));
        // A short remaining distance counts only when a path exists and none is pending, so the
        // frames before the first path cannot pass for an arrival.
        arrived = !agent->pathPending() && agent->hasPath() && agent->remainingDistance() < 0.1f;
    }
    EXPECT_TRUE(script->onMeshAtStart);
    EXPECT_TRUE(script->accepted);
    ASSERT_TRUE(arrived);
    // Straight through would be 12 m; round an end of the wall it is about 21.
    EXPECT_GT(pathLength, 18.0f);
    EXPECT_GT(widest, 8.0f);
    // Height is left out of the comparison: the goal is a point on the ground plane and only the
    // horizontal place matters.
    const Vector3 end = walker->transform().position();
    EXPECT_LT(Vector3::Distance({end.x, 0, end.z}, {6, 0, 0}), 0.3f);
}

TEST_F(NavSceneLoadTest, ScenesWithoutSourcesKeepTheMeshAndBakingCanBeTurnedOff) {
    ASSERT_NE(Load(0), nullptr);
    const NavMesh* levelMesh = nav.navMesh();
    ASSERT_NE(levelMesh, nullptr);
    ASSERT_NE(Load(1), nullptr); // a menu over the level
    // Comparing pointers shows that the very same mesh stayed, not an equal one baked again.
    EXPECT_EQ(nav.navMesh(), levelMesh);

    nav.bakeOnSceneLoad = false;
    // The old mesh is dropped first; otherwise it would still be there after the load and hide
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
        seen = current ? current->navMesh() : nullptr;
    };
    {
        // Constructed after the hook was set, so it finds the hook in place and has to call it
        // once its own work on the loaded scene is done.
        NavigationSystem inner{engine};
        current = &inner;
        ASSERT_NE(Load(0), nullptr);
        EXPECT_EQ(calls, 1);
        EXPECT_NE(seen, nullptr);
    }
    // The hook reads the mesh through `current`, which would dangle now that `inner` has gone out
    // of scope.
    current = nullptr;
    ASSERT_NE(Load(1), nullptr); // the inner system handed the hook back when it went
    EXPECT_EQ(calls, 2);
}

TEST_F(NavSceneLoadTest, AStoredMeshIsLoadedInsteadOfBakedAndPathsLikeAFreshBake) {
    StoreMeshes();
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "scenes/Level.navmesh"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "scenes/Menu.navmesh")) << "a scene without sources";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "scenes/Town.navmesh")) << "a scene baked at run time";

    Scene* level = Load(0);
    ASSERT_NE(level, nullptr);
    const NavMesh* mesh = nav.navMesh();
    ASSERT_NE(mesh, nullptr);
    // A mesh read from a file reports a bake time of zero, while a baked one reports more; this is
    // how the tests tell the two apart.
    EXPECT_EQ(mesh->bakeMilliseconds(), 0) << "baked although a sound stored mesh was there";
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_TRUE(level->GetRootGameObjects().back()->GetComponent<NavMeshAgent>()->isOnNavMesh());
    // Bakes the live scene separately, so the stored mesh is compared with what a bake would have
    // given for the same geometry.
    auto fresh = SceneNavMeshBaker::Bake(*level);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(mesh->polygonCount(), fresh->polygonCount());
    ExpectSamePaths(*mesh, *fresh);
}

TEST_F(NavSceneLoadTest, AStaleOrDamagedStoredMeshIsWarnedAboutAndBakedOver) {
    StoreMeshes();
    const std::string good = Read("scenes/Level.navmesh");
    std::string moved = kLevel;
    // The text [0, 1.5, 0] is 11 characters long and occurs once, at the wall; the ground has
    // -0.5. The wall moves 2 m east while the stored mesh stays intact, so only the fingerprint
    // can tell them apart.
    moved.replace(moved.find("[0, 1.5, 0]"), 11, "[2, 1.5, 0]");
    struct Case {
        const char* name;
        std::string scene, mesh;
    };
    std::string flipped = good;
    // XOR with a non-zero value is sure to change the byte, and the length stays the same, so the
    // size alone does not give the damage away.
    flipped[flipped.size() / 2] ^= 0x20;
    const Case cases[] = {
        {"the wall moved since the bake", moved, good},
        {"cut short", kLevel, good.substr(0, good.size() - 100)},
        {"a byte of the tile flipped", kLevel, flipped},
        {"not a mesh file at all", kLevel, "{\"objects\": []}"},
        {"empty", kLevel, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Without this, the mesh from the previous round could satisfy the checks below.
        nav.SetNavMesh(nullptr);
        Write("scenes/Level.scene.json", c.scene);
        Write("scenes/Level.navmesh", c.mesh);
        Scene* level = Load(0);
        ASSERT_NE(level, nullptr);
        ASSERT_NE(nav.navMesh(), nullptr);
        EXPECT_GT(nav.navMesh()->bakeMilliseconds(), 0);
        EXPECT_TRUE(Warned("scenes/Level.navmesh is not used")) << (messages.empty() ? "" : messages.front());
        EXPECT_TRUE(level->GetRootGameObjects().back()->GetComponent<NavMeshAgent>()->isOnNavMesh());
        // The unload is asynchronous, so a frame is run to let it finish before the next round
        // loads the same level again.
        engine.scenes().UnloadSceneAsync(level);
        engine.Tick(Engine::kHeadlessDelta);
    }
}

TEST_F(NavSceneLoadTest, ARuntimeBakeSceneIsBakedAfterItsFirstFrameWithWhatItsStartAdded) {
    StoreMeshes();
    ASSERT_NE(Load(0), nullptr);
    engine.Tick(Engine::kHeadlessDelta); // the level's walker sets off on its mesh
    ASSERT_NE(nav.navMesh(), nullptr);
    Scene* town = Load(2);
    ASSERT_NE(town, nullptr);
    // Between the load and the end of the first frame there is no mesh at all, so agents cannot
    // walk the new level on the old level's ground.
    EXPECT_EQ(nav.navMesh(), nullptr) << "the previous level's mesh stayed up";
    auto* agent = town->Find("Walker")->GetComponent<NavMeshAgent>();
    // This one frame runs BuildWall's Start and then the bake, in that order; a bake at load time
    // would miss the wall.
    engine.Tick(Engine::kHeadlessDelta);
    const NavMesh* mesh = nav.navMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_TRUE(agent->isOnNavMesh());
    Vector3 hit;
    // The search reaches 0.3 m sideways from the origin and the wall covers x -0.5 to 0.5, so it
    // can find ground only if the wall was left out of the bake.
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, {0.3f, 0.5f, 0.3f}, hit))
        << "the wall put up in Start is walkable";
    std::vector<Vector3> path;
    ASSERT_TRUE(mesh->CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
    // A straight path has two corners, its start and its end; a third means a turn.
    EXPECT_GT(path.size(), 2u) << "the path does not turn round the wall";
}

TEST_F(NavSceneLoadTest, TheValidatorHoldsEachStoredMeshToItsScene) {
    auto check = [&] {
        ContentReport report;
        CheckStoredNavMeshes(db, report);
        return report;
    };
    StoreMeshes();
    EXPECT_TRUE(check().empty()) << check().Summary();

    const std::string good = Read("scenes/Level.navmesh");
    NavMeshFile reencoded;
    std::string error;
    ASSERT_TRUE(NavMeshFile::Decode(good, reencoded, error)) << error;
    // Encode computes the checksum over the altered tile, so the file passes the outer checks and
    // has to be refused for the tile's own content.
    reencoded.tile[24] ^= 0x01; // the tile's polygon count, the checksum made right again
    std::string moved = kLevel;
    moved.replace(moved.find("[1, 3, 16]"), 10, "[1, 3, 12]");
    struct Case {
        const char* name;
        std::string scene, mesh; // empty mesh: no file
        const char* says;
    };
    const Case cases[] = {
        {"no file", kLevel, "", "the file does not exist"},
        {"the wall shrank since the bake", moved, good, "baked from other geometry"},
        {"cut short", kLevel, good.substr(0, 60), "bytes of tile data"},
        {"a tile count altered, checksum kept", kLevel, reencoded.Encode(), "tile data is unusable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("scenes/Level.scene.json", c.scene);
        // The file from the previous round is removed first, so that an empty `mesh` really means
        // a missing file and not an empty one.
        std::filesystem::remove(dir.path() / "scenes/Level.navmesh");
        if (!c.mesh.empty())
            Write("scenes/Level.navmesh", c.mesh);
        const ContentReport report = check();
        // This must stop the round on failure, because front() below needs at least one fault.
        ASSERT_EQ(report.Count(FaultLevel::Error), 1) << report.Summary();
        const ContentFault& f = report.faults().front();
        EXPECT_EQ(f.file, "scenes/Level.navmesh");
        EXPECT_NE(f.message.find("scenes/Level.scene.json"), std::string::npos) << f.message;
        EXPECT_NE(f.message.find(c.says), std::string::npos) << f.message;
    }

    Write("scenes/Level.scene.json", kLevel);
    Write("scenes/Level.navmesh", good);
    // The menu has no sources, so a mesh beside it belongs to nothing: a warning, while a missing
    // or wrong mesh for a level is an error.
    Write("scenes/Menu.navmesh", good);
    const ContentReport stray = check();
    EXPECT_EQ(stray.Count(FaultLevel::Error), 0) << stray.Summary();
    ASSERT_EQ(stray.Count(FaultLevel::Warning), 1) << stray.Summary();
    EXPECT_EQ(stray.faults().front().file, "scenes/Menu.navmesh");
}

} // namespace engine::test
