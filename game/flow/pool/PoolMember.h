#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/flow/pool/SimplePool.h"

// Marks an object made by the pool. Without it an object is foreign and Despawn destroys it.
class PoolMember : public engine::Component {
public:
    // Watched, not owned: ClearPool may forget the pool while this copy is still out.
    std::weak_ptr<SimplePool::Pool> myPool;
    // In its pool's queue. Tracked here rather than read from activeSelf, so a copy that was
    // spawned inactive or hidden by its owner still goes back to the queue exactly once.
    bool parked = false;
};
