/*
 * Finds and tracks the single template store that the pool parks its copies under. A store
 * registers itself in Awake and withdraws in OnDestroy, while Instance falls back to searching the
 * loaded scenes when nothing valid is registered. ReturnChildrenToPool sends the store's children
 * back through SimplePool and then empties the pools.
 */
#include "game/flow/pool/PrefabStorage.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/pool/SimplePool.h"

namespace {

void CollectStores(const engine::Scene& scene, std::vector<PrefabStorage*>& out) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
        for (PrefabStorage* store : root->GetComponentsInChildren<PrefabStorage>())
            out.push_back(store);
}

} // namespace

PrefabStorage* PrefabStorage::Instance() {
    if (PrefabStorage* store = instance_.get())
        return store;
    // Without a running engine there are no scenes to search, so the caller gets null.
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!engine)
        return nullptr;
    auto& scenes = engine->scenes();
    std::vector<PrefabStorage*> found;
    scenes.ForEachScene([&](engine::Scene& scene) { CollectStores(scene, found); });
    // Extras are dropped from the back, so the first store met in scene order survives. The
    // explicit pop_back ends the loop whether or not Destroy takes effect at once.
    while (found.size() > 1) {
        engine::Debug::LogWarning("There shouldn't be more than one PrefabStorage!");
        engine::Object::Destroy(found.back());
        found.pop_back();
    }
    if (found.empty())
        return nullptr;
    instance_ = found.front();
    return found.front();
}

void PrefabStorage::Awake() {
    instance_ = this;
}

void PrefabStorage::OnDestroy() {
    // A surplus store being destroyed must not clear the reference to the surviving one.
    if (instance_.get() == this)
        instance_.reset();
}

void PrefabStorage::ReturnChildrenToPool() {
    // Snapshot first: despawning re-parents and destroying foreign children changes the list.
    std::vector<engine::Ref<engine::GameObject>> children;
    engine::Transform& node = transform();
    for (int i = 0; i < node.childCount(); ++i)
        children.emplace_back(&node.GetChild(i)->gameObject());
    for (auto& child : children)
        SimplePool::Despawn(child.get());
    // Runs after the despawns, so copies parked a moment ago are destroyed along with the older
    // ones.
    SimplePool::ClearPool();
}

void PrefabStorage::Describe(engine::Fields<PrefabStorage>& f) {
    f.Field("Weapons", &PrefabStorage::Weapons);
    f.Field("Bullets", &PrefabStorage::Bullets);
    f.Field("DefaultWeapon", &PrefabStorage::DefaultWeapon);
    f.Field("DefaultBullet", &PrefabStorage::DefaultBullet);
    f.Field("skyboxes", &PrefabStorage::skyboxes);
}
