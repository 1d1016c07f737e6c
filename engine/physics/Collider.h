#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCollisionShape;

namespace engine {

template <class T> class Fields;
class Rigidbody;
struct PhysicsEntry;

// A collision volume. Without a Rigidbody on the object or a parent it is static geometry;
// otherwise it joins the nearest such body (triggers move with the body but never push).
class Collider : public Behaviour {
public:
    ~Collider() override;

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The body this collider moves with (null for static geometry).
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as posed now.
    Bounds bounds() const;
    // Nearest point of the volume to `position`; the position itself when it is inside.
    Vector3 ClosestPoint(const Vector3& position) const;

    static void Describe(Fields<Collider>& f);

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // The volume in its own frame (origin at the centre), with the object's scale applied.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;
    virtual Vector3 LocalClosestPoint(const Vector3& p, const Vector3& scale) const = 0;
    virtual Vector3 LocalExtents(const Vector3& scale) const = 0;
    // False (with a reason) when the dimensions cannot make a volume.
    virtual bool DimensionsValid(const char** why) const = 0;
    // Rebuilds the Bullet side after a dimension change.
    void ShapeChanged();

    Vector3 center_{0, 0, 0};
    bool isTrigger_ = false;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    // Pose of the volume's own frame in the world.
    Vector3 ShapeOrigin() const;
    Quaternion ShapeRotation() const;
    Vector3 AbsScale() const;
    btCollisionShape* BuildShape();

    std::unique_ptr<btCollisionShape> shape_;
    Vector3 builtScale_{1, 1, 1};
    PhysicsEntry* entry_ = nullptr; // where the Bullet side lives while in the world
    unsigned seenVersion_ = 0;      // transform version the Bullet side was built from
    int seenLayer_ = -1;
};

} // namespace engine
