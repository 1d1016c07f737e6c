#pragma once

// Bullet side of the world's objects; only the physics sources include this.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionObjectPool.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

struct PhysicsEntry {
    enum class Kind {
        Static,   // a collider without a body
        Follower, // a trigger collider riding on a body
        Body,     // a Rigidbody and its solid colliders as one compound
    };
    Kind kind = Kind::Static;
    std::unique_ptr<btCollisionObject, CollisionObjectRelease> object; // a btRigidBody for Body
    std::unique_ptr<btCompoundShape> compound;                         // Body only
    std::unique_ptr<btSphereShape> placeholder;                        // Body without solid colliders
    Rigidbody* body = nullptr;                                         // Body and Follower
    Transform* transform = nullptr;                                    // the body's (Body) or the collider's
    GameObject* owner = nullptr;                                       // idem
    bool partsOnOwner = false;    // Body: its one collider sits on the body's own object
    Vector3 partScale;            // idem: the object's scale that collider was placed with
    std::vector<Collider*> parts; // compound children in order; else the one collider
    unsigned seenVersion = 0;     // Body: the body transform's version
    int layer = 0;                // simulation layer (the body's or the collider's)
    unsigned queryBits = 0;       // layers of the parts, for the query prefilter
    bool trigger = false;
    bool dynamic = false; // Body and not kinematic
    bool inWorld = false;
    bool direct = false;            // Body: uses its one collider's shape instead of the compound
    btVector3 preVelocity{0, 0, 0}; // Body: linear velocity before the step, for contact reports
    size_t slot = 0;                // index in the world's entry list

    btRigidBody* rigid() const {
        return kind == Kind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr;
    }
    Collider* PartAt(int index) const {
        if (parts.empty())
            return nullptr;
        return (index >= 0 && index < static_cast<int>(parts.size())) ? parts[index] : parts[0];
    }
};

} // namespace engine
