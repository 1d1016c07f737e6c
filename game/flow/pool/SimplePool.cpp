/*
 * Hands out copies of a template and takes them back for reuse. Spawn finds or creates the
 * template's pool, takes the oldest parked copy that still exists or builds a new one, then places
 * and activates it. Despawn follows the copy's PoolMember marker back to its pool and queues it
 * there, or destroys the object when no pool answers. The marker holds only a weak pointer, so
 * dropping a pool from the map is enough to cut off the copies still in use.
 */
#include "game/flow/pool/SimplePool.h"

#include <map>
#include <memory>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/core/Debug.h"
#include "game/flow/pool/PoolMember.h"
#include "game/flow/pool/PrefabStorage.h"

namespace {

struct PoolState {
    std::map<PoolTemplate, std::shared_ptr<SimplePool::Pool>> pools;
    // Not owned; it must stay valid for as long as live templates are copied.
    const engine::ComponentRegistry* registry = nullptr;
    bool warnedNoStore = false;
};

// A function-local static is built on first use, so it does not depend on the start-up order of
// other globals.
PoolState& State() {
    static PoolState state;
    return state;
}

// Returns a shared pointer by value, so the pool stays alive for the caller even if the map entry
// is erased during the call.
std::shared_ptr<SimplePool::Pool> Find(const PoolTemplate& poolTemplate) {
    auto& pools = State().pools;
    auto it = pools.find(poolTemplate);
    return it == pools.end() ? nullptr : it->second;
}

} // namespace

void SimplePool::SetRegistry(const engine::ComponentRegistry* registry) {
    State().registry = registry;
}

void SimplePool::Init(const PoolTemplate& poolTemplate, int qty) {
    if (!poolTemplate.present())
        return;
    auto& pools = State().pools;
    // An existing pool is left alone, including its initialQty, so only the first Init for a
    // template sets that number.
    if (pools.find(poolTemplate) == pools.end())
        pools.emplace(poolTemplate, std::make_shared<Pool>(poolTemplate, qty));
}

// All copies are taken out before any goes back; returning each at once would hand the same copy
// out again. With 2 parked and qty 4, the first two spawns reuse those, the next two build new
// ones, and 4 end up parked.
void SimplePool::Preload(const PoolTemplate& poolTemplate, int qty) {
    Init(poolTemplate, qty);
    std::vector<engine::Ref<engine::GameObject>> copies;
    for (int i = 0; i < qty; ++i)
        copies.emplace_back(Spawn(poolTemplate, false));
    for (auto& copy : copies)
        Despawn(copy.get());
}

engine::GameObject* SimplePool::Spawn(const PoolTemplate& poolTemplate, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, bool isActive) {
    if (!poolTemplate.present()) {
        engine::Debug::LogError("SimplePool: cannot spawn a missing template");
        return nullptr;
    }
    // Does nothing when the pool exists; otherwise it guarantees that the Find below succeeds.
    Init(poolTemplate, DEFAULT_POOL_SIZE);
    return SpawnFrom(Find(poolTemplate), position, rotation, isActive);
}

engine::GameObject* SimplePool::SpawnFrom(const std::shared_ptr<Pool>& pool, const engine::Vector3& position,
                                          const engine::Quaternion& rotation, bool isActive) {
    engine::GameObject* copy = nullptr;
    // Each pass either pops one queue entry or builds a copy, so the loop ends at the latest when
    // the queue runs dry.
    while (!copy) {
        if (pool->inactive.empty()) {
            copy = MakeCopy(pool, position, rotation);
            if (!copy)
                return nullptr;
            break;
        }
        // Copies destroyed elsewhere (or with an unloaded scene) read null and are skipped.
        copy = pool->inactive.front().get();
        pool->inactive.pop_front();
    }
    // Must be cleared on the way out: Despawn queues only copies whose flag is false, so a stale
    // true would keep this one from ever being parked again.
    if (auto* member = copy->GetComponent<PoolMember>())
        member->parked = false;
    // A reused copy still has the pose it was parked with, so it is placed before being activated.
    copy->transform().SetPositionAndRotation(position, rotation);
    copy->SetActive(isActive);
    return copy;
}

// Builds a copy and ties it to its pool, but does not queue it; SpawnFrom hands it straight out.
engine::GameObject* SimplePool::MakeCopy(const std::shared_ptr<Pool>& pool, const engine::Vector3& position,
                                         const engine::Quaternion& rotation) {
    const PoolTemplate& source = pool->poolTemplate;
    engine::GameObject* copy = nullptr;
    if (const engine::Prefab* prefab = source.prefab()) {
        copy = engine::Instantiate(*prefab, nullptr, position, rotation);
    } else if (engine::GameObject* original = source.object()) {
        const engine::ComponentRegistry* registry = State().registry;
        if (!registry) {
            engine::Debug::LogError("SimplePool: cannot copy '" + original->name +
                                    "' without a component registry (SimplePool::SetRegistry)");
            return nullptr;
        }
        copy = engine::Instantiate(*registry, original, nullptr, position, rotation);
    }
    if (!copy)
        return nullptr; // Instantiate has logged why
    // Numbers copies per pool, so a template called Rock gives "Rock (1)", then "Rock (2)". A
    // failed build returns earlier and uses up no number.
    copy->name = source.Name() + " (" + std::to_string(pool->nextId++) + ")";
    if (engine::Transform* store = StoreNode())
        copy->transform().SetParent(store, true);
    // A live template may have been a pooled copy itself: its marker came along, empty.
    PoolMember* member = copy->GetComponent<PoolMember>();
    // Reuses a marker that came with the copy, so the object does not end up with two.
    if (!member)
        member = copy->AddComponent<PoolMember>();
    member->myPool = pool;
    member->parked = false;
    return copy;
}

// Despawning a copy that is already parked is harmless: it is not queued again, only put back
// under the store.
void SimplePool::Despawn(engine::GameObject* obj) {
    if (!obj || obj->IsDestroyed())
        return;
    auto* member = obj->GetComponent<PoolMember>();
    // Locking yields null once ClearPool or ClearAllPoolType has dropped the pool, so such a copy
    // takes the same path as an object without a marker.
    std::shared_ptr<Pool> pool = member ? member->myPool.lock() : nullptr;
    if (!pool) {
        // Foreign, or made by a pool that ClearPool has since forgotten: nothing would reuse it.
        engine::Object::Destroy(obj);
        return;
    }
    if (!member->parked) {
        // Set before deactivation, so a Despawn of the same copy made from within SetActive would
        // not queue it twice.
        member->parked = true;
        obj->SetActive(false);
        pool->inactive.emplace_back(obj);
    }
    if (engine::Transform* store = StoreNode())
        obj->transform().SetParent(store, true);
}

void SimplePool::DestroyParked(Pool& pool) {
    while (!pool.inactive.empty()) {
        engine::Object::Destroy(pool.inactive.front().get());
        pool.inactive.pop_front();
    }
}

void SimplePool::ClearPool() {
    auto& pools = State().pools;
    for (auto& entry : pools)
        DestroyParked(*entry.second);
    // Releases the map's hold on the pools, which is what makes the markers of spawned copies
    // expire.
    pools.clear();
}

void SimplePool::ClearAllPoolType(const PoolTemplate& poolTemplate) {
    auto& pools = State().pools;
    auto it = pools.find(poolTemplate);
    if (it == pools.end())
        return;
    DestroyParked(*it->second);
    pools.erase(it);
}

int SimplePool::GetStackCount(const PoolTemplate& poolTemplate) {
    auto pool = Find(poolTemplate);
    if (!pool)
        return 0;
    int count = 0;
    // The queue may still hold references to copies destroyed elsewhere, so its size alone would
    // count too many.
    for (auto& copy : pool->inactive)
        if (copy)
            ++count;
    return count;
}

bool SimplePool::HasPool(const PoolTemplate& poolTemplate) {
    return Find(poolTemplate) != nullptr;
}

int SimplePool::PoolCount() {
    return static_cast<int>(State().pools.size());
}

void SimplePool::Reset() {
    // Also drops the registry, so SetRegistry must be called again before a live template can be
    // copied.
    State() = PoolState{};
}

// Looks the store up on each call, so one that appears later is picked up. The missing-store
// warning is given once until Reset clears its flag.
engine::Transform* SimplePool::StoreNode() {
    if (PrefabStorage* store = PrefabStorage::Instance())
        return &store->transform();
    auto& state = State();
    if (!state.warnedNoStore) {
        state.warnedNoStore = true;
        engine::Debug::LogWarning("SimplePool: no PrefabStorage in the loaded scenes; pooled objects stay "
                                  "where they are");
    }
    return nullptr;
}
