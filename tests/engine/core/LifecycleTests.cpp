/*
 * Pins down when the engine calls the lifecycle hooks of a behaviour and in what order. Most tests
 * spawn Probe behaviours, change their state, advance the engine with Tick and compare the journal
 * with the exact expected sequence. Take empties the journal as it reads it, so each comparison
 * covers only what happened since the previous one, and a bare Take discards the setup. Per-frame
 * hooks appear in the journal only when logFrames is set; otherwise the counters show whether they
 * ran. The last tests cover application messages and hooks that throw.
 */
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

using Lifecycle = CoreTest;

TEST_F(Lifecycle, AwakeAndOnEnableRunInAddComponentAndStartPrecedesTheFirstFrameHooks) {
    Probe* p = Spawn("a");
    EXPECT_EQ(journal.Take(), "a.Awake a.OnEnable");
    p->logFrames = true;
    // A 0.02 s frame holds exactly one fixed step, so every per-frame hook shows once.
    Tick(1, 0.02);
    EXPECT_EQ(journal.Take(), "a.Start a.FixedUpdate a.Update a.LateUpdate");
    Tick(1, 0.02);
    EXPECT_EQ(journal.Take(), "a.FixedUpdate a.Update a.LateUpdate");
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Probe>(journal, "a");
    Tick(3);
    EXPECT_EQ(journal.Take(), "");
    go->SetActive(true);
    // Both hooks run inside SetActive, before any frame. Only Start waits for the next Tick.
    EXPECT_EQ(journal.Take(), "a.Awake a.OnEnable");
    Tick();
    EXPECT_EQ(journal.Take(), "a.Start");
}

TEST_F(Lifecycle, DisabledComponentStillAwakesButGetsNoOnEnableStartOrUpdate) {
    GameObject* go = GameObject::Create("a");
    // The object is switched off first, because on an active one AddComponent would run OnEnable
    // before SetEnabled(false) could prevent it.
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>(journal, "a");
    p->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(journal.Take(), "a.Awake");
    Tick(2);
    EXPECT_EQ(journal.Take(), "");
    EXPECT_EQ(p->updates, 0);

    p->SetEnabled(true);
    EXPECT_EQ(journal.Take(), "a.OnEnable");
    Tick();
    EXPECT_EQ(journal.Take(), "a.Start");
    EXPECT_EQ(p->updates, 1);
}

TEST_F(Lifecycle, BehaviourDisablingItselfInAwakeStaysQuiet) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>(journal, "a");
    // The hook body must be in place before Awake runs, which is why the object is inactive while
    // the probe is added. As the probe was never enabled, it gets no OnDisable either.
    p->onAwake = [p] { p->SetEnabled(false); };
    go->SetActive(true);
    Tick();
    EXPECT_EQ(journal.Take(), "a.Awake");
    EXPECT_EQ(p->updates, 0);
}

TEST_F(Lifecycle, EnabledToggleCallsOnDisableAndOnEnableAndStopsUpdates) {
    Probe* p = Spawn("a");
    Tick();
    journal.Take();
    p->SetEnabled(false);
    p->SetEnabled(false); // no second OnDisable
    EXPECT_EQ(journal.Take(), "a.OnDisable");
    EXPECT_FALSE(p->isActiveAndEnabled());
    Tick(2);
    // The single update comes from the Tick before disabling; the two frames since then added
    // none.
    EXPECT_EQ(p->updates, 1);
    p->SetEnabled(true);
    p->SetEnabled(true);
    Tick();
    // Start already ran: re-enabling never repeats it.
    EXPECT_EQ(journal.Take(), "a.OnEnable");
    EXPECT_EQ(p->updates, 2);
}

TEST_F(Lifecycle, BehaviourDisabledBeforeItsFirstFrameGetsStartWhenLaterEnabled) {
    Probe* p = Spawn("a");
    p->SetEnabled(false);
    Tick(3);
    // Three frames pass without a Start, as the probe is disabled before the first of them. Start
    // stays owed until a frame finds it enabled.
    EXPECT_EQ(journal.Take(), "a.Awake a.OnEnable a.OnDisable");
    p->SetEnabled(true);
    p->logFrames = true;
    Tick(1, 0.02);
    EXPECT_EQ(journal.Take(), "a.OnEnable a.Start a.FixedUpdate a.Update a.LateUpdate");
}

TEST_F(Lifecycle, DisableAndReenableInTheSameFrameStartsOnce) {
    Probe* p = Spawn("a");
    p->SetEnabled(false);
    p->SetEnabled(true);
    Tick(2);
    // Enabling twice before the first frame must not queue two Starts. Both frames still count as
    // updates, since Start and the first Update share a frame.
    EXPECT_EQ(journal.Take(), "a.Awake a.OnEnable a.OnDisable a.OnEnable a.Start");
    EXPECT_EQ(p->updates, 2);
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivationHonoursActiveSelf) {
    Probe* parent = Spawn("p");
    Probe* child = Spawn("c", &parent->transform());
    Probe* grandchild = Spawn("g", &child->transform());
    Probe* off = Spawn("off", &parent->transform());
    off->gameObject().SetActive(false);
    Tick();
    journal.Take();

    parent->gameObject().SetActive(false);
    // Parents come before their children. The object "off" is missing because it was already
    // inactive and has nothing to disable.
    EXPECT_EQ(journal.Take(), "p.OnDisable c.OnDisable g.OnDisable");
    EXPECT_TRUE(child->gameObject().activeSelf());
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    Tick();
    // One update each from the first Tick; the second ran with the whole subtree inactive.
    EXPECT_EQ(parent->updates + child->updates + grandchild->updates, 3);

    child->gameObject().SetActive(false); // already off through the parent: no callbacks
    EXPECT_EQ(journal.Take(), "");
    parent->gameObject().SetActive(true);
    // The child was switched off on its own in the meantime, so it and the grandchild below it
    // stay silent when the parent returns.
    EXPECT_EQ(journal.Take(), "p.OnEnable");
    EXPECT_FALSE(off->gameObject().activeInHierarchy());
    child->gameObject().SetActive(true);
    EXPECT_EQ(journal.Take(), "c.OnEnable g.OnEnable");
    off->gameObject().SetActive(true);
    EXPECT_EQ(journal.Take(), "off.OnEnable");
}

TEST_F(Lifecycle, ReparentingChangesActivityThroughTheNewParent) {
    Probe* a = Spawn("a");
    GameObject* shelf = GameObject::Create("shelf");
    shelf->SetActive(false);
    journal.Take();
    // Moving under an inactive parent has the same effect as deactivation, and the callback runs
    // within SetParent, without a frame.
    a->transform().SetParent(&shelf->transform());
    EXPECT_EQ(journal.Take(), "a.OnDisable");
    a->transform().SetParent(nullptr);
    EXPECT_EQ(journal.Take(), "a.OnEnable");
    EXPECT_TRUE(a->gameObject().activeInHierarchy());
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartOnTheNextFrame) {
    Probe* spawner = Spawn("s");
    Probe* made = nullptr;
    spawner->onUpdate = [&] {
        // Spawns once only; otherwise the second frame would add another "n" and spoil the
        // journal.
        if (!made)
            made = Spawn("n");
    };
    Tick();
    ASSERT_NE(made, nullptr);
    // The new object wakes in the middle of the spawner's Update, but the frame already under way
    // gives it neither Start nor Update.
    EXPECT_EQ(journal.Take(), "s.Awake s.OnEnable s.Start n.Awake n.OnEnable");
    EXPECT_EQ(made->updates, 0);
    made->logFrames = true;
    Tick(1, 0.02);
    EXPECT_EQ(journal.Take(), "n.Start n.FixedUpdate n.Update n.LateUpdate");
}

TEST_F(Lifecycle, SceneLoadRunsEveryAwakeAndOnEnableBeforeAnyStart) {
    auto& scenes = engine.scenes();
    scenes.SetBuildList({{"Level", "scenes/level.json"}});
    scenes.SetSceneBuilder([this](Scene& scene, const BuildEntry&, std::string&) {
        for (const char* name : {"r1", "r2"}) {
            // The dormant root holds back waking for everything below it, including the child made
            // with plain Create.
            GameObject* root = GameObject::CreateDormant(name, nullptr, &scene);
            root->AddComponent<Probe>(journal, name);
            GameObject::Create(std::string(name) + "c", &root->transform())
                ->AddComponent<Probe>(journal, std::string(name) + "c");
        }
        EXPECT_EQ(journal.Take(), ""); // nothing wakes while the tree is being built
        return true;
    });
    ASSERT_NE(scenes.LoadScene(0), nullptr);
    Tick();
    // Waking goes through one root with its child before the next root, and the Starts follow in
    // that same order once all are awake.
    EXPECT_EQ(journal.Take(), "r1.Awake r1.OnEnable r1c.Awake r1c.OnEnable r2.Awake r2.OnEnable r2c.Awake "
                              "r2c.OnEnable r1.Start r1c.Start r2.Start r2c.Start");
}

// A component that removes itself while its object wakes or sleeps must not make the
// engine skip the component after it.
TEST_F(Lifecycle, ComponentDestroyedDuringActivationDoesNotSkipItsNeighbour) {
    GameObject* go = GameObject::Create("o");
    go->SetActive(false);
    auto* a = go->AddComponent<Probe>(journal, "a");
    go->AddComponent<Probe>(journal, "b");
    a->onAwake = [a] { Object::DestroyImmediate(a); };
    go->SetActive(true);
    // The first probe destroys itself in Awake, so it never reaches OnEnable and gets no
    // OnDisable. The second must still be woken although the list shrank during the walk.
    EXPECT_EQ(journal.Take(), "a.Awake a.OnDestroy b.Awake b.OnEnable");

    auto* c = go->AddComponent<Probe>(journal, "c");
    go->AddComponent<Probe>(journal, "d");
    c->onDisable = [c] { Object::DestroyImmediate(c); };
    // Drops the waking of the two new probes, leaving only the deactivation to compare.
    journal.Take();
    go->SetActive(false);
    // The third probe is destroyed from within its own OnDisable, so that hook is not called again
    // before OnDestroy, and the fourth still gets its turn.
    EXPECT_EQ(journal.Take(), "b.OnDisable c.OnDisable c.OnDestroy d.OnDisable");
}

TEST_F(Lifecycle, ApplicationMessagesReachAwakeBehavioursAndSurviveExceptions) {
    struct Listener : Behaviour {
        std::vector<std::string>* log = nullptr;
        void OnApplicationPause(bool paused) override {
            log->push_back(paused ? "pause" : "resume");
            // Thrown after the entry is written, so "pause" in the log proves that the hook ran.
            throw std::runtime_error("no save slot");
        }
        void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
    };
    std::vector<std::string> log;
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    l->log = &log;
    engine.SendApplicationPause(true);
    engine.SendApplicationFocus(false);
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "blur"}));
    // The message names the hook, the object, the class and the exception text.
    EXPECT_TRUE(LoggedError("OnApplicationPause of l (Listener) threw: no save slot"));
}

// Leaving and coming back send focus first on the way out and pause first on the way back,
// once per change however many sources report it (the window and an advert both do).
TEST_F(Lifecycle, FocusChangesSendEachMessageOncePerChange) {
    struct Listener : Behaviour {
        std::vector<std::string>* log = nullptr;
        void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
        void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
    };
    std::vector<std::string> log;
    GameObject::Create("l")->AddComponent<Listener>()->log = &log;
    engine.SetApplicationFocused(false);
    // Repeats the current state, as a second source would, and must send nothing.
    engine.SetApplicationFocused(false);
    EXPECT_FALSE(engine.applicationFocused());
    engine.SetApplicationFocused(true);
    engine.SetApplicationFocused(true);
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

// A throwing hook is logged and does not keep the rest of the frame from running.
TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Case {
        const char* hook;
        std::function<void(Probe&)> arm;
    };
    // The last case throws an int, which a handler for std::exception alone would let through.
    const Case cases[] = {
        {"Start", [](Probe& p) { p.onStart = [] { throw std::runtime_error("boom"); }; }},
        {"Update", [](Probe& p) { p.onUpdate = [] { throw std::runtime_error("boom"); }; }},
        {"LateUpdate", [](Probe& p) { p.onLateUpdate = [] { throw 42; }; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        errors.clear();
        Probe* bad = Spawn("bad");
        c.arm(*bad);
        // Spawned after the thrower and so called after it: if a throw ended the pass, this probe
        // would miss its hooks.
        Probe* good = Spawn("good");
        Tick(2);
        EXPECT_TRUE(LoggedError(std::string(c.hook) + " of bad (Probe) threw"));
        EXPECT_EQ(good->updates, 2);
        EXPECT_EQ(good->lateUpdates, 2);
        // Probe counts an update before it runs the hook body, so even an Update that throws is
        // counted. In the Start case, both frames must still reach Update.
        EXPECT_EQ(bad->updates, 2); // the thrower itself keeps its later hooks
        // Otherwise this pair would keep running in the next case, and its errors would land in
        // the freshly cleared log.
        Object::DestroyImmediate(&bad->gameObject());
        Object::DestroyImmediate(&good->gameObject());
    }
}

} // namespace
} // namespace engine::test
