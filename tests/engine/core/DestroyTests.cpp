/*
 * Checks when destroyed objects and components disappear, which hooks they get on the way out, and
 * what Ref handles report afterwards. A queued Destroy takes effect at the end of a Tick, while
 * DestroyImmediate clears handles before it returns. Tests watch both through Ref, since a raw
 * pointer says nothing about whether its object still exists, and read hook order from the
 * journal. Taking the journal also empties it, so an early Take drops the startup hooks and leaves
 * just the teardown to compare.
 */
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

using Destroying = CoreTest;

class Other : public Behaviour {};

TEST_F(Destroying, DestroyWaitsForTheEndOfTheFrame) {
    Probe* killer = Spawn("k");
    Probe* victim = Spawn("v");
    victim->logFrames = true;
    Ref<GameObject> ref = &victim->gameObject();
    bool usableAfterCall = false;
    killer->onUpdate = [&] {
        if (!ref)
            return;
        Object::Destroy(ref.get());
        Object::Destroy(ref.get()); // twice is once
        // Captured inside the hook because the queued destroy has already run by the time Tick
        // returns.
        usableAfterCall = ref && ref->name == "v" && ref->GetComponent<Probe>() == victim;
    };
    Tick();
    EXPECT_TRUE(usableAfterCall);
    EXPECT_TRUE(ref == nullptr);
    // The victim still ran its frame (its Update may come before or after the killer's).
    const std::string log = journal.Take();
    EXPECT_NE(log.find("v.LateUpdate v.OnDisable v.OnDestroy"), std::string::npos) << log;
    // A second search from just past the first hit proves that two Destroy calls gave one
    // OnDestroy.
    EXPECT_EQ(log.find("v.OnDestroy", log.find("v.OnDestroy") + 1), std::string::npos) << log;
}

TEST_F(Destroying, DestroyInsideOwnUpdateFinishesTheFrame) {
    Probe* p = Spawn("a");
    Ref<Probe> ref = p;
    p->onUpdate = [p] { Object::Destroy(&p->gameObject()); };
    p->logFrames = true;
    Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal.Take(), "a.Awake a.OnEnable a.Start a.Update a.LateUpdate a.OnDisable a.OnDestroy");
    Tick(); // nothing left to touch the freed object
}

TEST_F(Destroying, DestroyImmediateNullsRefsOnReturn) {
    Probe* p = Spawn("a");
    Ref<GameObject> go = &p->gameObject();
    Ref<Probe> probe = p;
    Ref<Transform> tr = &p->transform();
    Tick();
    journal.Take();
    Object::DestroyImmediate(go.get());
    EXPECT_EQ(journal.Take(), "a.OnDisable a.OnDestroy");
    EXPECT_FALSE(go);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(tr);
    EXPECT_EQ(engine.scenes().GetActiveScene()->rootCount(), 0);
    Object::DestroyImmediate(go.get()); // null: no-op
    Object::Destroy(nullptr);
    Tick();
    EXPECT_EQ(journal.Take(), "");
}

TEST_F(Destroying, DestroyingAParentTakesTheWholeSubtree) {
    // Both modes must give the same hook order; the queued one needs a further Tick before the
    // handles clear.
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        Probe* parent = Spawn("p");
        Probe* child = Spawn("c", &parent->transform());
        Probe* grandchild = Spawn("g", &child->transform());
        Ref<Probe> refs[] = {parent, child, grandchild};
        Ref<GameObject> childObject = &child->gameObject();
        Tick();
        journal.Take();
        if (immediate)
            Object::DestroyImmediate(&parent->gameObject());
        else
            Object::Destroy(&parent->gameObject());
        if (!immediate) {
            EXPECT_TRUE(childObject);
            Tick();
        }
        for (auto& r : refs)
            EXPECT_FALSE(r);
        EXPECT_FALSE(childObject);
        // Every OnDisable comes before any OnDestroy.
        EXPECT_EQ(journal.Take(), "p.OnDisable c.OnDisable g.OnDisable p.OnDestroy c.OnDestroy g.OnDestroy");
    }
}

TEST_F(Destroying, ObjectThatNeverWokeGetsNoOnDestroy) {
    GameObject* go = GameObject::Create("a");
    // The object goes inactive before the probe is added, so Awake does not run, and without Awake
    // no teardown hook follows.
    go->SetActive(false);
    go->AddComponent<Probe>(journal, "a");
    Object::DestroyImmediate(go);
    EXPECT_EQ(journal.Take(), "");
}

TEST_F(Destroying, DestroyingAComponentLeavesTheObject) {
    Probe* p = Spawn("a");
    GameObject& go = p->gameObject();
    go.AddComponent<Other>();
    Tick();
    journal.Take();
    Object::Destroy(p);
    EXPECT_EQ(go.GetComponent<Probe>(), p); // still there for the rest of the frame
    Tick();
    EXPECT_EQ(journal.Take(), "a.OnDisable a.OnDestroy");
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
    EXPECT_NE(go.GetComponent<Other>(), nullptr);
    // The Transform counts as a component, so it and Other make two.
    EXPECT_EQ(go.components().size(), 2u);
    EXPECT_TRUE(go.activeInHierarchy());
}

TEST_F(Destroying, TransformCannotBeDestroyed) {
    GameObject* go = GameObject::Create("a");
    Ref<Transform> tr = &go->transform();
    Object::DestroyImmediate(tr.get());
    Object::Destroy(tr.get());
    Tick();
    EXPECT_TRUE(LoggedError("cannot destroy the Transform of 'a'"));
    EXPECT_TRUE(tr);
    // The Transform stays the first component even after both refused calls.
    EXPECT_EQ(go->components().front(), tr.get());
}

TEST_F(Destroying, DestroyImmediateOfSelfInsideUpdateIsMemorySafe) {
    Probe* p = Spawn("a");
    Probe* other = Spawn("b");
    int after = 0;
    p->onUpdate = [&] {
        Object::DestroyImmediate(p);
        // Reads through p after its own destruction. The first Tick raised updates to 1 before
        // this hook ran, and the second Tick does not run it again; other reaching 2 shows the
        // update loop kept going.
        after = p->updates; // the component lives until the frame ends
    };
    Tick(2);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(other->updates, 2);
}

// A behaviour whose OnDestroy turns itself back on must not stay on the update list.
TEST_F(Destroying, ReenablingInsideOnDestroyDoesNotKeepTheDeadComponentUpdating) {
    Probe* p = Spawn("a");
    GameObject& go = p->gameObject();
    // SetEnabled(true) would normally put the component back among those being updated, and here
    // it is called in the middle of teardown.
    p->onDestroy = [p] {
        p->SetEnabled(false);
        p->SetEnabled(true);
    };
    Tick();
    Object::Destroy(p);
    Tick(3); // ASan reports the freed probe if it is still updated
    EXPECT_FALSE(go.GetComponent<Probe>());
}

TEST_F(Destroying, OnDestroyRunsOnceWhenItDestroysItsOwnObject) {
    Probe* p = Spawn("a");
    // Destroying the component sets off the destruction of its whole object, so teardown is asked
    // for again while the same probe is still in it. The journal must show one OnDisable and one
    // OnDestroy.
    p->onDestroy = [p] { Object::DestroyImmediate(&p->gameObject()); };
    Ref<GameObject> go = &p->gameObject();
    Tick();
    journal.Take();
    Object::Destroy(p);
    Tick();
    EXPECT_FALSE(go);
    EXPECT_EQ(journal.Take(), "a.OnDisable a.OnDestroy");
}

TEST_F(Destroying, DestroyChainFromOnDestroy) {
    Probe* a = Spawn("a");
    Probe* b = Spawn("b");
    Ref<Probe> rb = b;
    // b is queued while the end-of-frame destroys are already running, so requests added at that
    // point must be handled before Tick returns.
    a->onDestroy = [&] { Object::Destroy(rb.get()); };
    Tick();
    journal.Take();
    Object::Destroy(&a->gameObject());
    Tick();
    // Destroys queued by OnDestroy still happen before the frame ends.
    EXPECT_FALSE(rb);
    EXPECT_EQ(journal.Take(), "a.OnDisable a.OnDestroy b.OnDisable b.OnDestroy");
}

using RefTest = CoreTest;

TEST_F(RefTest, EqualityAndNullness) {
    Probe* a = Spawn("a");
    Probe* b = Spawn("b");
    Ref<Probe> ra = a, ra2 = a, rb = b, none;
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(none == nullptr);
    EXPECT_TRUE(ra == a);
    EXPECT_TRUE(Ref<Probe>(nullptr) == none);
    Ref<Component> up = ra; // up-cast shares the handle
    // One destruction clears ra and the up-cast handle together.
    Object::DestroyImmediate(a);
    EXPECT_TRUE(ra == nullptr);
    EXPECT_TRUE(up == nullptr);
    EXPECT_EQ(ra.get(), nullptr);
    EXPECT_TRUE(ra == none); // a destroyed object compares equal to none
    ra.reset();
    EXPECT_FALSE(ra);
}

TEST_F(RefTest, AsCastsByDynamicType) {
    Probe* p = Spawn("a");
    Ref<Behaviour> r = p;
    EXPECT_EQ(r.As<Probe>().get(), p);
    // A cast to a type the object does not have gives an empty Ref, not an error.
    EXPECT_FALSE(r.As<Other>());
    Ref<Object> o = &p->gameObject();
    EXPECT_EQ(o.As<GameObject>().get(), &p->gameObject());
    Ref<Probe> typed = r.As<Probe>();
    // typed was made while the object lived, so it must go null along with r.
    Object::DestroyImmediate(&p->gameObject());
    EXPECT_FALSE(typed); // the cast keeps the handle
    EXPECT_FALSE(r.As<Probe>());
}

} // namespace
} // namespace engine::test
