#pragma once

#include <memory>
#include <vector>

class btCollisionObject;
class btRigidBody;

namespace engine {

// Storage for the world's collision objects and rigid bodies, packed in blocks so Bullet's
// passes over every object (activation, bounds, islands, integration) walk memory in order
// instead of hopping between the engine's scattered allocations.
class CollisionObjectPool {
public:
    CollisionObjectPool();
    ~CollisionObjectPool();
    CollisionObjectPool(const CollisionObjectPool&) = delete;
    CollisionObjectPool& operator=(const CollisionObjectPool&) = delete;

    btCollisionObject* Acquire();
    // A body of that mass with no shape or motion state yet.
    btRigidBody* AcquireBody(float mass);
    void Release(btCollisionObject* object);

private:
    struct ObjectSlot;
    struct BodySlot;
    std::vector<std::unique_ptr<ObjectSlot[]>> objectBlocks_;
    std::vector<std::unique_ptr<BodySlot[]>> bodyBlocks_;
    std::vector<ObjectSlot*> freeObjects_;
    std::vector<BodySlot*> freeBodies_;
};

// Hands a pooled object back (or deletes one that came from the heap).
struct CollisionObjectRelease {
    CollisionObjectPool* pool = nullptr;
    void operator()(btCollisionObject* object) const;
};

} // namespace engine
