#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/flow/pool/PoolTemplate.h"

namespace engine {
class ComponentRegistry;
}

// Recycles copies of templates (bullets, effects, thrown objects) instead of creating and
// destroying them. Parked copies wait inactive under the template store (PrefabStorage).
// A static facade: its pools are its only state. Main thread only.
class SimplePool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    // The copies of one template. Shared with the markers of its copies, which only watch it,
    // so a copy outliving its pool (after ClearPool) can tell.
    class Pool {
    public:
        Pool(PoolTemplate source, int initialQty) : poolTemplate(std::move(source)), initialQty(initialQty) {}

        int32_t nextId = 1;                                   // counts copies made
        std::deque<engine::Ref<engine::GameObject>> inactive; // parked copies, oldest first
        PoolTemplate poolTemplate;
        int initialQty; // a deque has no capacity to reserve; kept for inspection only
    };

    SimplePool() = delete;

    // Needed to copy live template objects; prefab templates do without. Set by the app at start.
    static void SetRegistry(const engine::ComponentRegistry* registry);

    static void Init(const PoolTemplate& poolTemplate, int qty = DEFAULT_POOL_SIZE);
    // Makes sure at least `qty` copies are parked.
    static void Preload(const PoolTemplate& poolTemplate, int qty = 1);

    // A copy at the world position and rotation, active or not as asked. Null (with an error
    // logged) only when the template is missing or cannot be built.
    static engine::GameObject* Spawn(const PoolTemplate& poolTemplate, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, bool isActive = true);
    static engine::GameObject* Spawn(const PoolTemplate& poolTemplate, bool isActive = true) {
        return Spawn(poolTemplate, engine::Vector3(0, 0, 0), engine::Quaternion::identity(), isActive);
    }
    // Spawns the component's object and returns the matching component of the copy.
    template <class T>
    requires std::is_base_of_v<engine::Component, T>
    static T* Spawn(T* component, const engine::Vector3& position, const engine::Quaternion& rotation,
                    bool isActive = true);
    template <class T>
    requires std::is_base_of_v<engine::Component, T>
    static T* Spawn(T* component, bool isActive = true) {
        return Spawn(component, engine::Vector3(0, 0, 0), engine::Quaternion::identity(), isActive);
    }

    // Parks a copy; an object the pool did not make is destroyed instead.
    static void Despawn(engine::GameObject* obj);

    // Destroys every parked copy and forgets every pool; spawned copies are left alone.
    static void ClearPool();
    // The same for one template.
    static void ClearAllPoolType(const PoolTemplate& poolTemplate);
    // Parked copies of the template that still exist.
    static int GetStackCount(const PoolTemplate& poolTemplate);
    static bool HasPool(const PoolTemplate& poolTemplate);
    static int PoolCount();

    // Forgets pools, registry and warnings without touching any object: for engine shutdown
    // and between tests, when the copies die with their engine.
    static void Reset();

private:
    static engine::GameObject* SpawnFrom(const std::shared_ptr<Pool>& pool, const engine::Vector3& position,
                                         const engine::Quaternion& rotation, bool isActive);
    static engine::GameObject* MakeCopy(const std::shared_ptr<Pool>& pool, const engine::Vector3& position,
                                        const engine::Quaternion& rotation);
    static void DestroyParked(Pool& pool);
    static engine::Transform* StoreNode();
};

template <class T>
requires std::is_base_of_v<engine::Component, T> T* SimplePool::Spawn(T* component,
                                                                      const engine::Vector3& position,
                                                                      const engine::Quaternion& rotation,
                                                                      bool isActive) {
    if (!component || component->IsDestroyed())
        return nullptr;
    engine::GameObject& original = component->gameObject();
    std::vector<T*> mine;
    original.GetComponents<T>(mine);
    size_t index = 0;
    while (index < mine.size() && mine[index] != component)
        ++index;
    engine::GameObject* copy = Spawn(PoolTemplate(&original), position, rotation, isActive);
    if (!copy)
        return nullptr;
    std::vector<T*> theirs;
    copy->GetComponents<T>(theirs);
    if (index < theirs.size())
        return theirs[index];
    return theirs.empty() ? nullptr : theirs.front();
}
