/*
 * Checks how the single PrefabStorage is found, which one survives when there are several, and how
 * a store empties its children into the pool. A new store registers itself as Instance, so tests
 * reach the search by adding a late store and destroying it at once. Extra stores and cleared
 * copies disappear only with the next Tick, after which their Ref handles read as false.
 */
#include "tests/game/flow/pool/PoolWorld.h"

namespace {

using engine::GameObject;
using engine::Ref;

constexpr const char* kDuplicate = "There shouldn't be more than one PrefabStorage!";

class PrefabStorageTest : public PoolWorld {};

TEST_F(PrefabStorageTest, SetsItselfAsInstanceWhenCreated) {
    EXPECT_EQ(PrefabStorage::Instance(), nullptr);
    PrefabStorage* store = MakeStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(PrefabStorage::Instance(), store);
    // Destroys only the component; its game object stays, and that is enough to clear the
    // instance.
    engine::Object::DestroyImmediate(store);
    EXPECT_EQ(PrefabStorage::Instance(), nullptr);
}

TEST_F(PrefabStorageTest, SearchKeepsOneStoreAndDestroysTheExtras) {
    struct Case {
        int stores;
        int warnings;
    };
    for (const Case c : {Case{2, 1}, Case{4, 3}}) {
        SCOPED_TRACE(c.stores);
        // The list carries over between cases: without this the second one would count 1 + 3 = 4
        // warnings instead of 3.
        warnings.clear();
        std::vector<Ref<PrefabStorage>> stores;
        for (int i = 0; i < c.stores; ++i) {
            auto* parent = GameObject::Create("Holder " + std::to_string(i));
            // Each store sits one level below a root, so the search has to go down the hierarchy.
            stores.emplace_back(
                GameObject::Create("Store", &parent->transform())->AddComponent<PrefabStorage>());
        }
        // The store that registered last goes away, so the others must be searched for.
        Ref<PrefabStorage> extra = GameObject::Create("Late")->AddComponent<PrefabStorage>();
        ASSERT_EQ(PrefabStorage::Instance(), extra.get());
        engine::Object::DestroyImmediate(extra.get());

        PrefabStorage* found = PrefabStorage::Instance();
        EXPECT_EQ(found, stores.front().get()) << "the first one in scene order is kept";
        EXPECT_EQ(Count(warnings, kDuplicate), c.warnings);
        EXPECT_EQ(PrefabStorage::Instance(), found);
        EXPECT_EQ(Count(warnings, kDuplicate), c.warnings) << "once found it is not searched again";
        Tick();
        int alive = 0;
        for (auto& s : stores)
            alive += s ? 1 : 0;
        EXPECT_EQ(alive, 1);
        // The surviving store goes with its holder, so the next case starts without one.
        for (GameObject* root : gameScene->GetRootGameObjects())
            engine::Object::DestroyImmediate(root);
    }
}

TEST_F(PrefabStorageTest, SearchLooksThroughEveryLoadedSceneAndThePersistentOne) {
    engine::Scene* level = engine.scenes().CreateScene("Level");
    Ref<PrefabStorage> inLevel = GameObject::Create("A", level)->AddComponent<PrefabStorage>();
    GameObject* kept = GameObject::Create("B");
    Ref<PrefabStorage> persistent = kept->AddComponent<PrefabStorage>();
    engine.scenes().DontDestroyOnLoad(kept);
    Ref<PrefabStorage> late = GameObject::Create("Late")->AddComponent<PrefabStorage>();
    engine::Object::DestroyImmediate(late.get());

    // Game holds no store by now, so looking there alone would find nothing. The store in a loaded
    // scene is preferred to the persistent one, which becomes the single duplicate.
    EXPECT_EQ(PrefabStorage::Instance(), inLevel.get());
    EXPECT_EQ(Count(warnings, kDuplicate), 1);
    Tick();
    EXPECT_FALSE(persistent);
    EXPECT_TRUE(inLevel);
}

TEST_F(PrefabStorageTest, ReturnChildrenToPoolParksEverythingThenEmptiesThePool) {
    PrefabStorage* store = MakeStore();
    const engine::Prefab* bullet = Load("prefabs/Bullet");
    ASSERT_TRUE(store && bullet);
    Ref<GameObject> flying = SimplePool::Spawn(bullet);
    Ref<GameObject> parked = SimplePool::Spawn(bullet);
    // Carried into the level by its owner: not a child of the store, so not returned here.
    Ref<GameObject> elsewhere = SimplePool::Spawn(bullet);
    elsewhere->transform().SetParent(nullptr, true);
    SimplePool::Despawn(parked.get());
    Ref<GameObject> foreign = GameObject::Create("Stray", &store->transform());
    Probe* probe = flying->GetComponent<Probe>();
    const int disabledBefore = probe->disableCount;

    store->ReturnChildrenToPool();
    // The objects still exist until the Tick below, so the probe can be read here. The extra
    // disable shows that the copy went through Despawn first.
    EXPECT_EQ(probe->disableCount, disabledBefore + 1) << "copies in play are despawned, not just destroyed";
    EXPECT_FALSE(flying->activeSelf());
    EXPECT_EQ(SimplePool::PoolCount(), 0);
    Tick();
    EXPECT_FALSE(flying);
    EXPECT_FALSE(parked);
    EXPECT_FALSE(foreign);
    EXPECT_EQ(store->transform().childCount(), 0);
    ASSERT_TRUE(elsewhere);
    EXPECT_TRUE(elsewhere->activeSelf());
    ASSERT_TRUE(SimplePool::Spawn(bullet));
    // The spawn just above was number 1 of a new pool. Had the old pool survived its three copies,
    // this name would be "Bullet (5)".
    EXPECT_EQ(SimplePool::Spawn(bullet)->name, "Bullet (2)");
}

} // namespace
