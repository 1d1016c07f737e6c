/*
 * Checks loading, unloading and listing of scenes, with a small builder function in place of real
 * scene files. A load runs the builder, which puts a dormant root with a Probe into the new scene
 * and keeps a Ref to it; the journal then shows when the probe wakes, and the Ref turns false once
 * the object is destroyed. LoadScene finishes within the call, while the async calls return an
 * operation that completes in a later Tick. Failures are read from the error string or from the
 * log.
 */
#include <map>
#include <stdexcept>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

// A build list of three scenes and a builder that makes one dormant root with a probe per
// scene ("<scene>.root"), or fails for the scenes listed in `broken`.
class SceneTest : public CoreTest {
protected:
    // The base class is built first, so its engine already exists when this reference is bound.
    SceneTest() : scenes(engine.scenes()) {
        scenes.SetBuildList(
            {{"Game", "scenes/game.json"}, {"Shop", "scenes/shop.json"}, {"Bad", "scenes/bad.json"}});
        scenes.SetSceneBuilder([this](Scene& scene, const BuildEntry& entry, std::string& error) {
            ++builds;
            // Dormant, so Awake and OnEnable wait until the load has succeeded, and a failed load
            // can drop the root without any callback.
            GameObject* root = GameObject::CreateDormant(entry.name + ".root", nullptr, &scene);
            root->AddComponent<Probe>(journal, entry.name);
            made[entry.name] = root;
            // Fails after the root is in place, so there is a half-built scene to clear away.
            if (entry.name == "Bad") {
                error = entry.path + ": Enemies/3: unknown prefab 'Ghost'";
                return false;
            }
            return true;
        });
    }

    // Scene names in list order, joined by commas; empty when nothing is loaded.
    std::string LoadedNames() const {
        std::string out;
        for (int i = 0; i < scenes.sceneCount(); ++i)
            out += (out.empty() ? "" : ",") + scenes.GetSceneAt(i)->name();
        return out;
    }

    SceneManager& scenes;
    int builds = 0;
    // The last root built for each scene name. A Ref can still be tested after its object is
    // destroyed, where a raw pointer would dangle.
    std::map<std::string, Ref<GameObject>> made;
};

TEST_F(SceneTest, LoadAsyncCompletesOnALaterFrame) {
    Tick();
    AsyncOperationPtr fromUpdate;
    Probe* caller = Spawn("caller");
    // Taken after the caller exists, so that only the load can change the count from here on.
    const int base = scenes.sceneCount();
    // The hook runs every frame, so the guard keeps it from asking for the scene again.
    caller->onUpdate = [&] {
        if (!fromUpdate)
            fromUpdate = scenes.LoadSceneAsync(1, LoadSceneMode::Additive);
    };
    Tick();
    ASSERT_TRUE(fromUpdate);
    // Asked for during Update, the load is still pending when that Tick ends and finishes in the
    // next one.
    EXPECT_FALSE(fromUpdate->isDone());
    EXPECT_LT(fromUpdate->progress(), 1.0f);
    EXPECT_EQ(scenes.sceneCount(), base);
    int completions = 0;
    // By the time callbacks run, the operation reads as done and the scene can be looked up.
    fromUpdate->OnCompleted([&](AsyncOperation& op) {
        ++completions;
        EXPECT_TRUE(op.isDone());
        EXPECT_NE(scenes.GetSceneByBuildIndex(1), nullptr);
    });
    Tick();
    EXPECT_TRUE(fromUpdate->isDone());
    EXPECT_EQ(fromUpdate->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scenes.sceneCount(), base + 1);
    // The new scene's probe wakes, is enabled and starts within the Tick that completes the load.
    EXPECT_EQ(journal.Take(),
              "caller.Awake caller.OnEnable caller.Start Shop.Awake Shop.OnEnable Shop.Start");
    // A callback added after completion runs at once.
    fromUpdate->OnCompleted([&](AsyncOperation&) { ++completions; });
    EXPECT_EQ(completions, 2);

    // Asked for between frames: not done before the next Tick.
    auto between = scenes.LoadSceneAsync(0);
    EXPECT_FALSE(between->isDone());
    Tick();
    EXPECT_TRUE(between->isDone());
}

TEST_F(SceneTest, LoadedScenesAreListedInLoadOrder) {
    Tick();
    // Loaded against the build order, so the list matches only if it follows load order. The scene
    // loaded first is also the active one.
    scenes.LoadSceneAsync(1);
    scenes.LoadSceneAsync(0);
    Tick(2);
    EXPECT_EQ(LoadedNames(), "Shop,Game");
    // With two scenes loaded, 2 is one past the end; indices out of range give null.
    EXPECT_EQ(scenes.GetSceneAt(2), nullptr);
    EXPECT_EQ(scenes.GetSceneAt(-1), nullptr);
    EXPECT_EQ(scenes.GetSceneByName("Game")->buildIndex(), 0);
    EXPECT_EQ(scenes.GetActiveScene()->name(), "Shop");
    EXPECT_TRUE(scenes.GetSceneAt(0)->isLoaded());
    EXPECT_EQ(scenes.sceneCountInBuildSettings(), 3);
    EXPECT_EQ(scenes.GetSceneByName("Shop")->Find("Shop.root"), made["Shop"].get());
}

TEST_F(SceneTest, UnloadAsyncDestroysTheScenesObjectsOnALaterFrame) {
    ASSERT_NE(scenes.LoadScene(0), nullptr);
    ASSERT_NE(scenes.LoadScene(1), nullptr);
    // Lets both probes wake and start, so that the journal read below holds just the unload.
    Tick();
    journal.Take();
    auto op = scenes.UnloadSceneAsync(1);
    // The request alone destroys nothing; the objects live on until the next Tick.
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(made["Shop"]);
    Tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(journal.Take(), "Shop.OnDisable Shop.OnDestroy");
    EXPECT_FALSE(made["Shop"]);
    EXPECT_TRUE(made["Game"]);
    EXPECT_EQ(LoadedNames(), "Game");

    // Unloading what is not loaded reports it and still completes.
    auto again = scenes.UnloadSceneAsync(1);
    // The cast selects the Scene* overload for a null scene.
    auto none = scenes.UnloadSceneAsync(static_cast<Scene*>(nullptr));
    Tick();
    EXPECT_TRUE(again->isDone());
    EXPECT_TRUE(none->isDone());
    EXPECT_TRUE(LoggedError("not loaded"));
}

TEST_F(SceneTest, MovedAndPersistentObjectsOutliveTheirScene) {
    Scene* game = scenes.LoadScene(0);
    Scene* shop = scenes.LoadScene(1);
    ASSERT_TRUE(game && shop);
    GameObject* mover = GameObject::Create("mover", shop);
    GameObject* keeper = GameObject::Create("keeper", shop);
    GameObject* keeperChild = GameObject::Create("keeperChild", &keeper->transform());
    // Refs tell later whether the objects are still alive, without touching pointers that may
    // dangle.
    Ref<GameObject> rm = mover, rk = keeper, rc = keeperChild;

    scenes.MoveGameObjectToScene(mover, game);
    EXPECT_EQ(mover->scene(), game);
    scenes.DontDestroyOnLoad(keeperChild); // takes the whole root along
    EXPECT_EQ(keeper->scene(), &scenes.dontDestroyOnLoadScene());

    scenes.MoveGameObjectToScene(keeperChild, game); // only roots move
    EXPECT_TRUE(LoggedError("not a root"));

    // Shop.root stays behind and dies with the scene, while mover now belongs to Game and keeper
    // to the persistent scene.
    scenes.UnloadSceneAsync(shop);
    Tick(2);
    EXPECT_FALSE(made["Shop"]);
    EXPECT_TRUE(rm && rk && rc);
    EXPECT_EQ(LoadedNames(), "Game"); // the persistent scene is not listed

    // A single-mode load replaces every loaded scene but keeps the persistent objects.
    auto op = scenes.LoadSceneAsync(1, LoadSceneMode::Single);
    Tick(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(LoadedNames(), "Shop");
    // mover had been moved to Game, so it goes when Game is replaced.
    EXPECT_FALSE(rm);
    EXPECT_FALSE(made["Game"]);
    EXPECT_TRUE(rk && rc);
}

TEST_F(SceneTest, FailuresReportAnErrorAndLeaveNoScene) {
    struct Case {
        int index;
        const char* error;
    };
    // Index 2 fails inside the builder. 3 is one past the list of three and -1 lies before it, so
    // those two fail on the index itself.
    const Case cases[] = {
        {2, "scenes/bad.json: Enemies/3: unknown prefab 'Ghost'"},
        {3, "outside the build list"},
        {-1, "outside the build list"},
    };
    Tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Cleared so that a message from an earlier case cannot satisfy the check below.
        errors.clear();
        const int before = scenes.sceneCount();
        std::string error;
        EXPECT_EQ(scenes.LoadScene(c.index, &error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The same failure by the async path: the operation still completes, so nobody waits on it
        // forever, and the message goes to the log.
        auto op = scenes.LoadSceneAsync(c.index);
        Tick(2);
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(LoggedError(c.error));
        EXPECT_EQ(scenes.sceneCount(), before);
        EXPECT_EQ(scenes.GetSceneByBuildIndex(c.index), nullptr);
    }
    // The half-built scene's objects are gone and never woke.
    EXPECT_FALSE(made["Bad"]);
    // Not even OnDestroy is heard from an object that never woke.
    EXPECT_EQ(journal.Take(), "");

    // Without a builder a load fails with a logged error, even for a valid index.
    scenes.SetSceneBuilder(nullptr);
    EXPECT_EQ(scenes.LoadScene(0), nullptr);
    EXPECT_TRUE(LoggedError("no scene loader"));
}

// A loader that throws (a parser on a damaged file) counts as a failed load, not a crash.
TEST_F(SceneTest, ThrowingBuilderIsAFailedLoad) {
    // Leaves an object in the scene before throwing, so there is something to clean up. The return
    // type is spelled out because the body has no return statement to deduce it from.
    scenes.SetSceneBuilder([](Scene& scene, const BuildEntry&, std::string&) -> bool {
        GameObject::CreateDormant("half", nullptr, &scene);
        throw std::runtime_error("game.json: line 3: unexpected '}'");
    });
    std::string error;
    // The exception's own text reaches the caller through the error string.
    EXPECT_EQ(scenes.LoadScene(0, &error), nullptr);
    EXPECT_NE(error.find("unexpected '}'"), std::string::npos) << error;
    auto op = scenes.LoadSceneAsync(0);
    EXPECT_NO_THROW(Tick(2));
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes.sceneCount(), 0);
}

TEST_F(SceneTest, ThrowingCompletionCallbackIsLoggedAndOthersStillRun) {
    auto op = scenes.LoadSceneAsync(0);
    bool second = false;
    // The exception must stay within this callback: the other one still runs, Tick does not throw
    // and the loaded scene stays listed.
    op->OnCompleted([](AsyncOperation&) { throw std::runtime_error("listener broke"); });
    op->OnCompleted([&](AsyncOperation&) { second = true; });
    EXPECT_NO_THROW(Tick(2));
    EXPECT_TRUE(second);
    EXPECT_TRUE(LoggedError("listener broke"));
    EXPECT_EQ(scenes.sceneCount(), 1);
}

} // namespace
} // namespace engine::test
