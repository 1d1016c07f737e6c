/*
 * Exercises spawning, parking, preloading and clearing of pooled copies with a store, without one,
 * and across the life of several engines. The number in a copy's name counts what its pool has
 * built so far, so a name tells a reused copy from a new one. Despawned copies wait as inactive
 * children of the store and are handed out again from there. Most tests hold copies in a Ref,
 * which reads as false once the object is destroyed, and call Tick first where that destruction is
 * deferred.
 */
#include <memory>

#include "tests/game/flow/pool/PoolWorld.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

class SimplePoolTest : public PoolWorld {
protected:
    // Runs after the PoolWorld constructor, so the prefab files and the registry are ready.
    // gtest's ASSERT macros cannot be used in a constructor, so the tests check these pointers
    // themselves.
    SimplePoolTest() {
        store = MakeStore();
        bullet = Load("prefabs/Bullet");
        spark = Load("prefabs/Spark");
    }
    bool Parked(GameObject* go) const {
        return go && !go->activeSelf() && go->transform().parent() == &store->transform();
    }

    PrefabStorage* store = nullptr;
    const engine::Prefab* bullet = nullptr;
    const engine::Prefab* spark = nullptr;
};

TEST_F(SimplePoolTest, ReusesParkedCopiesOldestFirstBeforeMakingNewOnes) {
    ASSERT_TRUE(store && bullet);
    Ref<GameObject> a = SimplePool::Spawn(bullet);
    Ref<GameObject> b = SimplePool::Spawn(bullet);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->name, "Bullet (1)");
    EXPECT_EQ(b->name, "Bullet (2)");
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    // Counts templates, not copies: two bullets share one pool.
    EXPECT_EQ(SimplePool::PoolCount(), 1);

    SimplePool::Despawn(a.get());
    SimplePool::Despawn(b.get());
    EXPECT_TRUE(Parked(a.get()) && Parked(b.get()));
    EXPECT_EQ(SimplePool::GetStackCount(bullet), 2);

    // First in, first out: a was parked before b, so a comes back first.
    EXPECT_EQ(SimplePool::Spawn(bullet), a.get());
    EXPECT_EQ(SimplePool::Spawn(bullet), b.get());
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(bullet), 0);
    EXPECT_EQ(SimplePool::Spawn(bullet)->name, "Bullet (3)") << "no copy was made while two were parked";
    // Awake ran once when the copy was built. Enable ran at the first spawn and again at the
    // reuse, which makes 2.
    EXPECT_EQ(a->GetComponent<Probe>()->awakeCount, 1);
    EXPECT_EQ(a->GetComponent<Probe>()->enableCount, 2) << "reuse re-enables instead of rebuilding";
}

TEST_F(SimplePoolTest, DespawningTwiceQueuesOnce) {
    ASSERT_TRUE(store && bullet);
    GameObject* a = SimplePool::Spawn(bullet);
    SimplePool::Despawn(a);
    // The copy is already parked, so this call must leave the queue at 1.
    SimplePool::Despawn(a);
    EXPECT_EQ(SimplePool::GetStackCount(bullet), 1);
    EXPECT_EQ(SimplePool::Spawn(bullet), a);
    GameObject* fresh = SimplePool::Spawn(bullet);
    EXPECT_NE(fresh, a) << "the second spawn must not hand out the same copy again";
}

TEST_F(SimplePoolTest, PoolsAreKeptPerTemplate) {
    ASSERT_TRUE(store && bullet && spark);
    GameObject* b = SimplePool::Spawn(bullet);
    SimplePool::Despawn(b);
    GameObject* s = SimplePool::Spawn(spark);
    EXPECT_NE(s, b);
    // Numbering belongs to each pool: the spark is number 1 although a bullet was made before it.
    EXPECT_EQ(s->name, "Spark (1)");
    EXPECT_EQ(SimplePool::GetStackCount(bullet), 1);
    EXPECT_EQ(SimplePool::PoolCount(), 2);
}

TEST_F(SimplePoolTest, ClearPoolDestroysParkedCopiesAndStartsAfresh) {
    ASSERT_TRUE(store && bullet);
    Ref<GameObject> parked = SimplePool::Spawn(bullet);
    Ref<GameObject> out = SimplePool::Spawn(bullet);
    SimplePool::Despawn(parked.get());

    SimplePool::ClearPool();
    // The bookkeeping is gone at once, while the parked object lives on until the Tick below.
    EXPECT_EQ(SimplePool::PoolCount(), 0);
    EXPECT_FALSE(SimplePool::HasPool(bullet));
    Tick();
    EXPECT_FALSE(parked) << "parked copies are destroyed";
    ASSERT_TRUE(out) << "copies in play are left alone";
    EXPECT_TRUE(out->activeSelf());

    GameObject* fresh = SimplePool::Spawn(bullet);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, out.get());
    EXPECT_EQ(fresh->name, "Bullet (1)") << "a fresh pool counts from 1 again";

    // The copy still in play belongs to the forgotten pool: nothing would ever reuse it.
    SimplePool::Despawn(out.get());
    // A new bullet pool exists by now, yet the old copy does not join it. A copy is tied to the
    // pool that made it, not merely to its template, so it is destroyed instead.
    EXPECT_EQ(SimplePool::GetStackCount(bullet), 0);
    Tick();
    EXPECT_FALSE(out);
}

TEST_F(SimplePoolTest, CopiesDestroyedWhileParkedAreSkipped) {
    ASSERT_TRUE(store && bullet);
    Ref<GameObject> a = SimplePool::Spawn(bullet);
    Ref<GameObject> b = SimplePool::Spawn(bullet);
    Ref<GameObject> c = SimplePool::Spawn(bullet);
    for (auto* go : {a.get(), b.get(), c.get()})
        SimplePool::Despawn(go);
    // One copy dies at once and one at the end of the frame; both leave the pool with entries
    // whose objects are gone.
    engine::Object::DestroyImmediate(a.get());
    engine::Object::Destroy(b.get());
    Tick();
    EXPECT_EQ(SimplePool::GetStackCount(bullet), 1) << "only live parked copies count";
    EXPECT_EQ(SimplePool::Spawn(bullet), c.get());
    GameObject* next = SimplePool::Spawn(bullet);
    ASSERT_TRUE(next);
    // Three copies were made earlier, so the next is number 4. Numbers of destroyed copies are not
    // given out again.
    EXPECT_EQ(next->name, "Bullet (4)");
}

TEST_F(SimplePoolTest, DespawningAForeignObjectDestroysItAtTheEndOfTheFrame) {
    ASSERT_TRUE(store);
    Ref<GameObject> rock = GameObject::Create("Rock");
    // No pool made this object, so Despawn falls back to an ordinary deferred destroy and creates
    // no pool for it.
    SimplePool::Despawn(rock.get());
    EXPECT_TRUE(rock) << "destroying is deferred";
    Tick();
    EXPECT_FALSE(rock);
    SimplePool::Despawn(nullptr);
    EXPECT_EQ(SimplePool::PoolCount(), 0);
}

TEST_F(SimplePoolTest, SpawnsInactiveWhenAskedAndStillTakesTheCopyBack) {
    ASSERT_TRUE(store && bullet);
    GameObject* a = SimplePool::Spawn(bullet, false);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->activeSelf());
    // The copy is inactive before it is returned, so being inactive cannot serve as the sign that
    // it is already parked.
    SimplePool::Despawn(a);
    EXPECT_EQ(SimplePool::GetStackCount(bullet), 1) << "an inactive copy must not be lost to the pool";
    EXPECT_EQ(SimplePool::Spawn(bullet), a);
    EXPECT_TRUE(a->activeSelf());

    // Hidden by its owner, then returned: queued once.
    a->SetActive(false);
    SimplePool::Despawn(a);
    SimplePool::Despawn(a);
    EXPECT_EQ(SimplePool::GetStackCount(bullet), 1);
}

TEST_F(SimplePoolTest, PlacesCopiesUnderTheStoreAtTheAskedWorldPose) {
    ASSERT_TRUE(store && bullet);
    const Vector3 where(1, 2, 3);
    const Quaternion facing = Quaternion::Euler(0, 45, 30);
    GameObject* a = SimplePool::Spawn(bullet, where, facing);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->transform().parent(), &store->transform());
    EXPECT_TRUE(Near(a->transform().position(), where));
    EXPECT_TRUE(a->transform().rotation() == facing);
    // The store scales by 2, so a copy needs a local scale of 0.5 beneath it to end up at 1 in the
    // world.
    EXPECT_TRUE(Near(a->transform().lossyScale(), Vector3(1, 1, 1)))
        << "the store's scale must not leak into the copy";

    // The owner carries it somewhere else; giving it back keeps it where it was in the world.
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition(Vector3(-5, 0, 0));
    a->transform().SetParent(&holder->transform(), true);
    a->transform().SetPosition(Vector3(7, 7, 7));
    SimplePool::Despawn(a);
    EXPECT_EQ(a->transform().parent(), &store->transform());
    EXPECT_TRUE(Near(a->transform().position(), Vector3(7, 7, 7)));

    // Reuse overwrites the pose left from the last use, so nothing of 7, 7, 7 remains.
    ASSERT_EQ(SimplePool::Spawn(bullet, Vector3(0, -1, 4), Quaternion::identity()), a);
    EXPECT_TRUE(Near(a->transform().position(), Vector3(0, -1, 4)));
    EXPECT_TRUE(a->transform().rotation() == Quaternion::identity());
    // No pose is given and Spark defines none, so it lands at the world origin and not at the
    // store's 10, 0, 0.
    EXPECT_TRUE(Near(SimplePool::Spawn(spark)->transform().position(), Vector3(0, 0, 0)));
}

TEST_F(SimplePoolTest, StoreFieldsServeAsTemplates) {
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Bullets.size(), 2u);
    EXPECT_EQ(store->skyboxes, (std::vector<std::string>{"sky/Day", "sky/Night"}));
    GameObject* a = SimplePool::Spawn(store->DefaultBullet);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "Bullet (1)");
    SimplePool::Despawn(a);
    // DefaultBullet and Bullets[0] are separate references to prefabs/Bullet. The pool is found by
    // the prefab they resolve to, so the copy parked through one comes back through the other.
    EXPECT_EQ(SimplePool::Spawn(store->Bullets[0]), a) << "the asset reference and the prefab share a pool";
}

// Covers an unset reference, a reference to an id with no file, and a null object. Each logs one
// error, which gives the 3 below, and none leaves an empty pool behind.
TEST_F(SimplePoolTest, MissingOrBrokenTemplatesSpawnNothing) {
    ASSERT_TRUE(store);
    EXPECT_EQ(SimplePool::Spawn(engine::AssetRef<engine::Prefab>()), nullptr);
    EXPECT_EQ(SimplePool::Spawn(engine::AssetRef<engine::Prefab>("prefabs/Nowhere", &db)), nullptr);
    // The cast picks the overload for live objects, since a bare nullptr does not say which one is
    // meant.
    EXPECT_EQ(SimplePool::Spawn(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(SimplePool::PoolCount(), 0);
    EXPECT_EQ(Count(errors, "missing template"), 3);
}

TEST_F(SimplePoolTest, CopiesLiveTemplatesThroughTheRegistry) {
    ASSERT_TRUE(store);
    GameObject* original = GameObject::Create("Effect");
    original->transform().SetPosition(Vector3(3, 3, 3));
    auto* probe = original->AddComponent<Probe>();
    probe->label = "live";

    // Given a component, Spawn copies its whole game object and returns the matching component on
    // the copy.
    Probe* copy = SimplePool::Spawn(probe, Vector3(1, 0, 0), Quaternion::identity());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, probe);
    EXPECT_EQ(copy->label, "live");
    EXPECT_EQ(copy->gameObject().name, "Effect (1)");
    EXPECT_EQ(copy->transform().parent(), &store->transform());
    EXPECT_TRUE(Near(copy->transform().position(), Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(original->transform().position(), Vector3(3, 3, 3)));

    SimplePool::Despawn(&copy->gameObject());
    EXPECT_EQ(SimplePool::Spawn(probe), copy);
    // Asking by game object reaches the same pool that was filled by component. The count is 0
    // because the only parked copy was just taken out.
    EXPECT_EQ(SimplePool::GetStackCount(original), 0);

    // Once the template is gone it is no longer present: nothing spawns, nothing crashes.
    Ref<GameObject> gone = original;
    engine::Object::DestroyImmediate(original);
    EXPECT_EQ(SimplePool::Spawn(gone), nullptr);
}

TEST_F(SimplePoolTest, LiveTemplatesNeedTheRegistry) {
    // Undoes what the fixture's constructor set. Live objects are copied through the registry, so
    // without one the spawn logs an error and gives null.
    SimplePool::SetRegistry(nullptr);
    GameObject* original = GameObject::Create("Effect");
    EXPECT_EQ(SimplePool::Spawn(original), nullptr);
    EXPECT_EQ(Count(errors, "SetRegistry"), 1);
}

TEST_F(SimplePoolTest, PreloadParksCopiesAndClearAllPoolTypeDropsOneTemplate) {
    ASSERT_TRUE(store && bullet && spark);
    SimplePool::Preload(bullet, 3);
    EXPECT_EQ(SimplePool::GetStackCount(bullet), 3);
    // Three are parked and two are asked for, so nothing is built and nothing is removed.
    SimplePool::Preload(bullet, 2);
    EXPECT_EQ(SimplePool::GetStackCount(bullet), 3) << "preload tops up instead of adding";
    SimplePool::Init(spark, 5);
    EXPECT_TRUE(SimplePool::HasPool(spark));
    EXPECT_EQ(SimplePool::GetStackCount(spark), 0) << "Init makes nothing in advance";
    Ref<GameObject> sparkCopy = SimplePool::Spawn(spark);
    SimplePool::Despawn(sparkCopy.get());

    // This takes out one of the preloaded copies, so the pool still has three in all, and clearing
    // the type must destroy each of them.
    Ref<GameObject> one = SimplePool::Spawn(bullet);
    SimplePool::Despawn(one.get());
    SimplePool::ClearAllPoolType(bullet);
    EXPECT_FALSE(SimplePool::HasPool(bullet));
    Tick();
    EXPECT_FALSE(one);
    EXPECT_TRUE(sparkCopy);
    EXPECT_EQ(SimplePool::GetStackCount(spark), 1);
    // All bullets have left the store, and the parked spark is the one child that remains.
    EXPECT_EQ(store->transform().childCount(), 1);
}

// Without a template store the pool still works; copies stay roots of the active scene.
class PoolWithoutStoreTest : public PoolWorld {};

TEST_F(PoolWithoutStoreTest, CopiesStayInTheActiveSceneAndTheGapIsReportedOnce) {
    const engine::Prefab* bullet = Load("prefabs/Bullet");
    ASSERT_TRUE(bullet);
    GameObject* a = SimplePool::Spawn(bullet, Vector3(4, 0, 0), Quaternion::identity());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(a->scene(), gameScene);
    SimplePool::Despawn(a);
    EXPECT_EQ(SimplePool::Spawn(bullet), a);
    // Two spawns and a despawn ran without a store, yet the warning came once.
    EXPECT_EQ(Count(warnings, "no PrefabStorage"), 1);
}

// The facade outlives engines and databases: what died with them is skipped, never touched.
TEST(SimplePoolLifetimeTest, SurvivesTheEngineItWasUsedWith) {
    // Declared outside the loop so that it outlives each engine and still refers to the copy of
    // the round before.
    Ref<GameObject> old;
    for (int round = 0; round < 2; ++round) {
        TempDir dir;
        std::filesystem::create_directories(dir.path() / "prefabs");
        std::ofstream(dir.path() / "prefabs/Bullet.prefab.json") << R"({"name": "Bullet"})";
        engine::ComponentRegistry registry;
        RegisterPoolComponents(registry);
        engine::AssetDatabase db(dir.path(), registry);
        // Held by pointer so that the engine can be torn down in mid-round, while the database and
        // its prefab are still alive.
        auto engine = std::make_unique<engine::Engine>();
        engine->scenes().CreateScene("Game");
        GameObject::Create("Storage")->AddComponent<PrefabStorage>();
        const engine::Prefab* bullet = db.Load<engine::Prefab>("prefabs/Bullet");
        ASSERT_TRUE(bullet);
        // The pool is not cleared between rounds, so in the second round it still holds an entry
        // for the copy that died with the first engine. That entry must not be handed out here.
        GameObject* copy = SimplePool::Spawn(bullet);
        ASSERT_TRUE(copy);
        EXPECT_NE(copy, old.get());
        SimplePool::Despawn(copy);
        old = copy;
        // Destroys the parked copy and the store along with the engine, without telling the pool
        // through Despawn or ClearPool.
        engine.reset();
        EXPECT_FALSE(old);
        SimplePool::Despawn(old.get());
        EXPECT_EQ(PrefabStorage::Instance(), nullptr);
    }
    // Clears a pool whose copies have all died with their engines. Reset then leaves the shared
    // state empty for later tests.
    SimplePool::ClearPool();
    SimplePool::Reset();
}

} // namespace
