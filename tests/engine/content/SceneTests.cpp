/*
 * Writes small JSON scenes, prefabs and build lists to a content folder, then checks what the
 * loader and the validator make of them. The shared fixture puts down one good level, one broken
 * scene and a prefab; a test adds its own build.json before it loads anything. Loads go through
 * the engine's scene manager, so a scene number is a position in the build list, and an
 * asynchronous load finishes in a later Tick. Validation takes another path: it reads the folder
 * with a component registry and leaves the running engine empty.
 */
#include "engine/content/ContentValidator.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::test {
namespace {

// Manager comes first but points at World, Spot and Sleeper, which are listed after it, so
// references can only be linked once those objects exist. Paths run from a root object, as in
// World/Spot. Sleeper and Spare are inactive, one a plain node and the other a prefab instance, to
// cover both ways of reading the flag.
constexpr const char* kLevel = R"({
  "settings": {"skybox": "materials/Sky"},
  "objects": [
    {"name": "Manager", "components": [
      {"type": "Gadget", "target": "World/Spot", "partner": "World", "anchor": "World/Spot",
       "targets": ["World", "Sleeper"]}]},
    {"name": "World", "components": [{"type": "Gadget", "partner": "Manager"}],
     "children": [{"name": "Spot"}, {"prefab": "prefabs/Crate", "name": "Crate1", "position": [3, 0, 0]}]},
    {"name": "Sleeper", "active": false, "components": [{"type": "Gadget"}]},
    {"prefab": "prefabs/Crate", "name": "Spare", "active": false}
  ]
})";

class SceneLoadTest : public ContentTest {
protected:
    SceneLoadTest() {
        // The partner "." means the object that holds the component, so an instance of the prefab
        // must link to itself and not to another instance.
        Write(
            "prefabs/Crate.prefab.json",
            R"({"name": "Crate", "components": [{"type": "Gadget", "partner": "."}], "children": [{"name": "Lid"}]})");
        Write("scenes/Game.scene.json", R"({"objects": []})");
        Write("scenes/Level1.scene.json", kLevel);
        // Three faults sit on two sibling objects, and Worse carries two of them, so a loader that
        // stops at the first fault or the first bad object is caught.
        Write("scenes/Broken.scene.json", R"({"objects": [{"name": "Root", "children": [
            {"name": "Bad", "components": [{"type": "Gizmo"}]},
            {"name": "Worse", "components": [{"type": "Gadget", "count": "x"}, {"type": "Doohickey"}]}]}]})");
    }
    // The build list must be installed before any load by index. ASSERT_TRUE returns from this
    // helper alone, so the calling test still runs on after a failure here.
    void UseBuild(const std::string& json) {
        Write("build.json", json);
        std::vector<BuildEntry> build;
        std::string error;
        ASSERT_TRUE(SceneLoader::LoadBuildList(db, build, error)) << error;
        engine.scenes().SetBuildList(build);
        engine.scenes().SetSceneBuilder(SceneLoader::MakeBuilder(db));
    }
};

TEST_F(SceneLoadTest, BuildListNamesScenesAndReportsEveryFault) {
    Write("build.json", R"({"scenes": ["scenes/Game", "scenes/Level1"]})");
    std::vector<BuildEntry> build;
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadBuildList(db, build, error)) << error;
    ASSERT_EQ(build.size(), 2u);
    EXPECT_EQ(build[1].name, "Level1");
    EXPECT_EQ(build[1].path, "scenes/Level1.scene.json");

    struct Case {
        const char* text; // null: no build.json at all
        std::vector<const char*> errors;
    };
    // The first case puts good entries between bad ones at indexes 1 and 3, so the indexes must
    // count the whole array. A missing key gives the same message as a key of the wrong type. In
    // the syntax error the comma is the thirteenth character, hence 1:13.
    const Case cases[] = {
        {R"({"scenes": ["scenes/Game", "scenes/Gone", "scenes/Level1", "scenes/Lost"]})",
         {"scenes[1]: scene 'scenes/Gone' has no file scenes/Gone.scene.json",
          "scenes[3]: scene 'scenes/Lost' has no file scenes/Lost.scene.json"}},
        {R"({"scenes": "scenes/Game"})", {"\"scenes\" must be an array"}},
        {R"({"levels": []})", {"\"scenes\" must be an array"}},
        {R"({"scenes": ["scenes/Game", 4, "../x"]})",
         {"scenes[1]: not a scene id", "scenes[2]: '../x' is not"}},
        {"{\"scenes\": [,]}", {"build.json:1:13: syntax error"}},
        {nullptr, {"file not found"}},
    };
    for (const Case& c : cases) {
        if (c.text)
            Write("build.json", c.text);
        else
            std::filesystem::remove(dir.path() / "build.json");
        // A stale entry goes in first; otherwise an output that was simply left untouched could
        // pass the empty check.
        build = {{"stale", "x"}};
        EXPECT_FALSE(SceneLoader::LoadBuildList(db, build, error));
        EXPECT_TRUE(build.empty());
        for (const char* e : c.errors)
            EXPECT_NE(error.find(e), std::string::npos) << "missing '" << e << "' in:\n" << error;
    }
}

TEST_F(SceneLoadTest, LoadSceneAsyncWakesAWiredSceneAFrameLater) {
    UseBuild(R"({"scenes": ["scenes/Game", "scenes/Level1"]})");
    Tick();
    auto op = engine.scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.scenes().GetSceneByName("Level1"), nullptr);
    Tick();
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    Scene* level = engine.scenes().GetSceneByName("Level1");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->buildIndex(), 1);
    EXPECT_EQ(level->skybox, "materials/Sky");
    // The four roots are Manager, World, Sleeper and Spare; Spot and Crate1 hang below World.
    ASSERT_EQ(level->rootCount(), 4);

    GameObject* manager = level->Find("Manager");
    GameObject* world = level->Find("World");
    GameObject* sleeper = level->Find("Sleeper");
    GameObject* crate = level->Find("World/Crate1");
    ASSERT_TRUE(manager && world && sleeper && crate);
    auto* mg = manager->GetComponent<Gadget>();
    EXPECT_EQ(mg->target.get(), level->Find("World/Spot"));
    // The JSON names the object World, but the field holds a component, so the loader picks the
    // Gadget on that object.
    EXPECT_EQ(mg->partner.get(), world->GetComponent<Gadget>());
    ASSERT_EQ(mg->targets.size(), 2u);
    EXPECT_EQ(mg->targets[1].get(), sleeper) << "inactive objects can be referred to";
    EXPECT_EQ(mg->awakeCount, 1);
    EXPECT_TRUE(mg->sawPartner && mg->sawTarget);
    EXPECT_TRUE(world->GetComponent<Gadget>()->sawPartner) << "a later root's Awake sees an earlier root";
    // One Tick both finished the load and ran Start, with no extra frame between.
    EXPECT_TRUE(mg->started());
    EXPECT_EQ(crate->transform().position(), Vector3(3, 0, 0));
    EXPECT_EQ(crate->GetComponent<Gadget>()->partner.get(), crate->GetComponent<Gadget>());
    EXPECT_TRUE(crate->GetComponent<Gadget>()->sawPartner);
    EXPECT_FALSE(sleeper->activeSelf());
    EXPECT_EQ(sleeper->GetComponent<Gadget>()->awakeCount, 0);
    GameObject* spare = level->Find("Spare");
    ASSERT_TRUE(spare && spare->transform().Find("Lid"));
    EXPECT_FALSE(spare->activeSelf()) << "a root instance takes its node's active flag";
    EXPECT_EQ(spare->GetComponent<Gadget>()->awakeCount, 0);

    // The driver's view of the same scene.
    nlohmann::json value;
    ASSERT_TRUE(registry.GetField(*mg, "target", value));
    EXPECT_EQ(value, "Level1/World/Spot");
}

TEST_F(SceneLoadTest, AFatalSceneFailsWithEveryFaultListed) {
    UseBuild(R"({"scenes": ["scenes/Game", "scenes/Broken"]})");
    Tick();
    auto op = engine.scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    Tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.scenes().GetSceneByName("Broken"), nullptr);
    EXPECT_TRUE(Contains(errors, "scene 'Broken' (scenes/Broken.scene.json) failed to load"))
        << Lines(errors);
    EXPECT_TRUE(
        Contains(errors, "scenes/Broken.scene.json: Root/Bad: components[0]: unknown component type 'Gizmo'"))
        << Lines(errors);
    EXPECT_TRUE(Contains(errors, "Root/Worse: components[1]: unknown component type 'Doohickey'"))
        << Lines(errors);
    EXPECT_TRUE(Contains(errors, "Root/Worse: component Gadget, field 'count'")) << Lines(errors);

    // The synchronous call returns null and hands its faults to the caller's string, where the
    // checks above read them from the log.
    std::string error;
    EXPECT_EQ(engine.scenes().LoadScene(1, &error), nullptr);
    EXPECT_NE(error.find("Gizmo"), std::string::npos) << error;
}

TEST_F(SceneLoadTest, ValidatorChecksEveryFileWithoutWakingAnything) {
    Write("build.json", R"({"scenes": ["scenes/Game", "scenes/Missing"]})");
    Write("data/Bad.asset.json", R"({"type": "TestData", "level": []})");
    // Nowhere names no object in the prefab, so the reference is a fault that shows up without an
    // instance in the engine.
    Write("prefabs/Odd.prefab.json",
          R"({"name": "Odd", "components": [{"type": "Gadget", "target": "Nowhere"}]})");
    const ContentReport report = ContentValidator::ValidateFolder(dir.path(), registry);
    const std::string all = report.Summary();
    EXPECT_TRUE(report.Mentions("scenes[1]: scene 'scenes/Missing' has no file")) << all;
    EXPECT_TRUE(report.Mentions("data/Bad.asset.json: data asset TestData, field 'level'")) << all;
    EXPECT_TRUE(report.Mentions("prefabs/Odd.prefab.json: Odd: component Gadget, field 'target'")) << all;
    EXPECT_TRUE(
        report.Mentions("scenes/Broken.scene.json: Root/Bad: components[0]: unknown component type 'Gizmo'"))
        << all;
    EXPECT_FALSE(report.Mentions("Level1")) << "clean files raise nothing:\n" << all;
    EXPECT_FALSE(report.Mentions("Crate")) << all;
    EXPECT_EQ(engine.scenes().GetSceneByName("Level1"), nullptr);
    EXPECT_EQ(engine.behaviourCount(), 0) << "validation wakes nothing";
}

} // namespace
} // namespace engine::test
