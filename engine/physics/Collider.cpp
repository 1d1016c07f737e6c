/*
 * Shared part of the colliders: it registers them with the current PhysicsWorld, places the volume
 * in the world and answers bounds and closest-point queries. Subclasses work in an unrotated frame
 * centred on the volume, and this code converts between that frame and the world. The queries read
 * the transform as it is now, not the built Bullet shape.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Describe(Fields<Collider>& f) {
    f.Field("center", &Collider::center_);
    f.Field("isTrigger", &Collider::isTrigger_);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->RemoveCollider(*this);
}

void Collider::SetCenter(const Vector3& center) {
    if (!center.IsFinite()) {
        Debug::EngineError("Collider.center of '" + gameObject().name + "': ignoring a non-finite value");
        return;
    }
    center_ = center;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_)
        return;
    isTrigger_ = trigger;
    ShapeChanged();
}

// Without an entry there is no Bullet side to refresh, so the new values simply stay in the
// members.
void Collider::ShapeChanged() {
    if (entry_)
        if (PhysicsWorld* w = PhysicsWorld::Current())
            w->RefreshCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // In the world the entry gives the body directly; otherwise the hierarchy is searched.
    if (entry_)
        return entry_->body;
    return GetComponentInParent<Rigidbody>();
}

Vector3 Collider::AbsScale() const {
    const Vector3 s = transform().lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

Vector3 Collider::ShapeOrigin() const {
    const Transform& t = transform();
    // The signed scale is used here, unlike in AbsScale, so mirroring moves the centre: center (1,
    // 0, 0) at x scale -2 is offset by -2 along the local X axis.
    return t.position() + t.rotation() * Vector3::Scale(center_, t.lossyScale());
}

Quaternion Collider::ShapeRotation() const {
    return transform().rotation();
}

btCollisionShape* Collider::BuildShape() {
    builtScale_ = AbsScale();
    // Assigning destroys the previous shape, so no Bullet object may still be using it at this
    // point.
    shape_ = MakeShape(builtScale_);
    return shape_.get();
}

Bounds Collider::bounds() const {
    const Vector3 e = LocalExtents(AbsScale());
    const Quaternion q = ShapeRotation();
    // Extents of the rotated box: |R| times the local extents.
    const Vector3 ax = q * Vector3(e.x, 0, 0), ay = q * Vector3(0, e.y, 0), az = q * Vector3(0, 0, e.z);
    const Vector3 world{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                        std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                        std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    // Bounds gets the full size, hence the doubling of the half extents.
    return Bounds(ShapeOrigin(), world * 2.0f);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    const Vector3 origin = ShapeOrigin();
    const Quaternion q = ShapeRotation();
    // Only translation and rotation are undone; the scale goes to LocalClosestPoint separately.
    const Vector3 local = Quaternion::Inverse(q) * (position - origin);
    return origin + q * LocalClosestPoint(local, AbsScale());
}

} // namespace engine
