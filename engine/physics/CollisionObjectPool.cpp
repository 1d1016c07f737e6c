/*
 * Creates Bullet objects by placement new in slots taken from fixed-size blocks, with separate
 * blocks and free lists for plain objects and rigid bodies. Release destroys the object and puts
 * its slot back for reuse; blocks are freed only with the pool.
 */
#include "engine/physics/CollisionObjectPool.h"

#include <new>

#include <btBulletDynamicsCommon.h>

namespace engine {

namespace {
constexpr size_t kBlockSize = 128;

// Takes a slot, adding a block (handed out in address order) when none is free.
template <class Slot> Slot* Take(std::vector<std::unique_ptr<Slot[]>>& blocks, std::vector<Slot*>& free) {
    if (free.empty()) {
        blocks.push_back(std::make_unique<Slot[]>(kBlockSize));
        Slot* block = blocks.back().get();
        // Pushed last to first because slots are taken from the back, so block[0] goes out first.
        for (size_t i = kBlockSize; i-- > 0;)
            free.push_back(&block[i]);
    }
    Slot* slot = free.back();
    free.pop_back();
    return slot;
}
} // namespace

struct CollisionObjectPool::ObjectSlot {
    alignas(btCollisionObject) unsigned char bytes[sizeof(btCollisionObject)];
};
struct CollisionObjectPool::BodySlot {
    alignas(btRigidBody) unsigned char bytes[sizeof(btRigidBody)];
};

CollisionObjectPool::CollisionObjectPool() = default;
// Frees the blocks without running the destructors of objects still in them, so release those
// first.
CollisionObjectPool::~CollisionObjectPool() = default;

btCollisionObject* CollisionObjectPool::Acquire() {
    return new (Take(objectBlocks_, freeObjects_)->bytes) btCollisionObject();
}

btRigidBody* CollisionObjectPool::AcquireBody(float mass) {
    const btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, nullptr);
    return new (Take(bodyBlocks_, freeBodies_)->bytes) btRigidBody(info);
}

void CollisionObjectPool::Release(btCollisionObject* object) {
    // Must be read before the destructor runs, as it decides which free list gets the slot.
    const bool body = btRigidBody::upcast(object) != nullptr;
    object->~btCollisionObject();
    if (body)
        freeBodies_.push_back(reinterpret_cast<BodySlot*>(object));
    else
        freeObjects_.push_back(reinterpret_cast<ObjectSlot*>(object));
}

void CollisionObjectRelease::operator()(btCollisionObject* object) const {
    if (!object)
        return;
    if (pool)
        pool->Release(object);
    else
        delete object;
}

} // namespace engine
