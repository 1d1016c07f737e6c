/*
 * Turns one stored radius and the given scale into a collision shape, extents and closest point,
 * all through ScaledRadius so that they agree on the size.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsEntry.h"

namespace engine {

void SphereCollider::Describe(Fields<SphereCollider>& f) {
    f.Inherit<Collider>();
    f.Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float radius) {
    // A rejected value returns before the field is written or ShapeChanged is called.
    if (!std::isfinite(radius) || radius <= 0) {
        Debug::EngineError("SphereCollider.radius of '" + gameObject().name +
                           "': must be finite and above zero; keeping the old radius");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

bool SphereCollider::DimensionsValid(const char** why) const {
    if (std::isfinite(radius_) && radius_ > 0)
        return true;
    *why = "sphere radius must be finite and above zero";
    return false;
}

float SphereCollider::ScaledRadius(const Vector3& scale) const {
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2) gives
    // 1.5. A zero scale ends at the 0.0005 floor.
    const float r = radius_ * std::max({scale.x, scale.y, scale.z});
    return std::isfinite(r) && r > 0.0005f ? r : 0.0005f;
}

Vector3 SphereCollider::LocalExtents(const Vector3& scale) const {
    const float r = ScaledRadius(scale);
    return {r, r, r};
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

Vector3 SphereCollider::LocalClosestPoint(const Vector3& p, const Vector3& scale) const {
    const float r = ScaledRadius(scale);
    const float d = p.magnitude();
    // r is at least 0.0005, so d is above zero whenever the division runs. With r = 1, the point
    // (4, 0, 0) is pulled in to (1, 0, 0).
    return d <= r ? p : p * (r / d);
}

} // namespace engine
