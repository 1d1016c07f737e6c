// The per-frame passes call only the behaviours whose class overrides the hook, in enable order.
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

// Logs only the hooks it has; no FixedUpdate at all.
class Updater : public Behaviour {
public:
    Updater(Journal& j, std::string id) : journal(j), id(std::move(id)) {}
    void Update() override {
        journal.Add(id, "Update");
        if (onUpdate)
            onUpdate();
    }
    Journal& journal;
    std::string id;
    std::function<void()> onUpdate;
};
class LateOnly : public Behaviour {
public:
    LateOnly(Journal& j, std::string id) : journal(j), id(std::move(id)) {}
    void LateUpdate() override { journal.Add(id, "LateUpdate"); }
    Journal& journal;
    std::string id;
};
// Inherits Updater's Update and adds a LateUpdate.
class BothHooks : public Updater {
public:
    using Updater::Updater;
    void LateUpdate() override { journal.Add(id, "LateUpdate"); }
};
class Idle : public Behaviour {};

class HookPass : public CoreTest {
protected:
    template <class T> T* Make(const std::string& id) {
        return GameObject::Create(id)->AddComponent<T>(journal, id);
    }
};

TEST_F(HookPass, OnlyOverriddenHooksAreCalledInEnableOrder) {
    Updater* a = Make<Updater>("a");
    Make<LateOnly>("b");
    Make<BothHooks>("c");
    GameObject::Create("idle")->AddComponent<Idle>();
    Tick();
    EXPECT_EQ(journal.Take(), "a.Update c.Update b.LateUpdate c.LateUpdate");
    Tick(); // with a fixed step this time
    EXPECT_EQ(journal.Take(), "a.Update c.Update b.LateUpdate c.LateUpdate");
    // Once every hook has run, the passes hold only those with the hook.
    const Engine::PassSizes sizes = engine.passSizes();
    EXPECT_EQ(sizes.fixedUpdate, 0);
    EXPECT_EQ(sizes.update, 2);
    EXPECT_EQ(sizes.lateUpdate, 2);
    EXPECT_EQ(engine.behaviourCount(), 4);

    // Re-enabling moves a behaviour to the end of its passes, and a pass it left stays left.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Tick(3);
    EXPECT_EQ(journal.Take(), "c.Update a.Update b.LateUpdate c.LateUpdate "
                              "c.Update a.Update b.LateUpdate c.LateUpdate "
                              "c.Update a.Update b.LateUpdate c.LateUpdate");
    EXPECT_EQ(engine.passSizes().update, 2);
    EXPECT_EQ(engine.passSizes().lateUpdate, 2);
}

TEST_F(HookPass, EnabledDuringAPassJoinsTheNextOne) {
    Updater* first = Make<Updater>("first");
    BothHooks* late = Make<BothHooks>("late");
    LateOnly* quiet = Make<LateOnly>("quiet");
    Tick();
    late->SetEnabled(false);
    quiet->SetEnabled(false);
    journal.Take();
    first->onUpdate = [&] {
        late->SetEnabled(true);
        quiet->SetEnabled(true);
        Make<Updater>("fresh"); // starts next frame
    };
    Tick();
    // Enabled in the Update pass: no Update this frame, but the LateUpdate pass that follows.
    EXPECT_EQ(journal.Take(), "first.Update late.LateUpdate quiet.LateUpdate");
    first->onUpdate = nullptr;
    Tick();
    EXPECT_EQ(journal.Take(), "first.Update late.Update fresh.Update late.LateUpdate quiet.LateUpdate");
}

TEST_F(HookPass, DisabledOrDestroyedDuringAPassIsSkipped) {
    Updater* killer = Make<Updater>("killer");
    Updater* victim = Make<Updater>("victim");
    Updater* sleeper = Make<Updater>("sleeper");
    Tick();
    journal.Take();
    killer->onUpdate = [&] {
        Object::DestroyImmediate(&victim->gameObject());
        sleeper->SetEnabled(false);
        killer->onUpdate = nullptr;
    };
    Tick();
    EXPECT_EQ(journal.Take(), "killer.Update");
    EXPECT_EQ(engine.passSizes().update, 1);
    sleeper->SetEnabled(true);
    Tick();
    EXPECT_EQ(journal.Take(), "killer.Update sleeper.Update");
}

} // namespace
} // namespace engine::test
