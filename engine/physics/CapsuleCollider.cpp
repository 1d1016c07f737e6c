/*
 * Supplies the capsule-specific parts of Collider. Scaled turns radius, height and object scale
 * into a world-size radius and the half length of the inner segment, and the shape, the extents
 * and the closest point are all derived from that pair. The setters refuse bad values and then
 * call ShapeChanged, so an active collider is refreshed.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsEntry.h"

namespace engine {

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
    f.Inherit<Collider>();
    f.Field("radius", &CapsuleCollider::radius_);
    f.Field("height", &CapsuleCollider::height_);
    f.Field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius <= 0) {
        Debug::EngineError("CapsuleCollider.radius of '" + gameObject().name +
                           "': must be finite and above zero; keeping the old radius");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height) || height < 0) {
        Debug::EngineError("CapsuleCollider.height of '" + gameObject().name +
                           "': must be finite and not negative; keeping the old height");
        return;
    }
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Debug::EngineError("CapsuleCollider.direction of '" + gameObject().name + "': must be 0, 1 or 2");
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

// Content fields are bound to the members directly, so values the setters would refuse can still
// arrive and are caught here.
bool CapsuleCollider::DimensionsValid(const char** why) const {
    if (std::isfinite(radius_) && radius_ > 0 && std::isfinite(height_) && height_ >= 0 && direction_ >= 0 &&
        direction_ <= 2)
        return true;
    *why = "capsule radius must be above zero, height not negative and direction 0..2";
    return false;
}

void CapsuleCollider::Scaled(const Vector3& scale, float& radius, float& halfSegment) const {
    // A direction out of range falls back to Y here, as it does in the other methods that use it.
    const int axis = (direction_ >= 0 && direction_ <= 2) ? direction_ : 1;
    const float along = scale[axis];
    // The cross-section stays round, so the larger of the two side scales wins. Radius 0.5 and
    // height 2 along Y at scale (1, 2, 3) give radius 1.5, scaled height 4 and halfSegment 0.5.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    radius = radius_ * across;
    if (!std::isfinite(radius) || radius < 0.0005f)
        radius = 0.0005f;
    const float h = height_ * along;
    // A height below twice the radius leaves no segment, and the capsule becomes a sphere.
    halfSegment = std::isfinite(h) ? std::max(0.0f, h * 0.5f - radius) : 0.0f;
}

Vector3 CapsuleCollider::LocalExtents(const Vector3& scale) const {
    float r, hs;
    Scaled(scale, r, hs);
    Vector3 e{r, r, r};
    e[(direction_ >= 0 && direction_ <= 2) ? direction_ : 1] += hs;
    return e;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
    float r, hs;
    Scaled(scale, r, hs);
    // Bullet's capsule height is the distance between the cap centres, so the full segment length
    // is passed, without the caps.
    switch (direction_) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, hs * 2);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, hs * 2);
    default:
        return std::make_unique<btCapsuleShape>(r, hs * 2);
    }
}

Vector3 CapsuleCollider::LocalClosestPoint(const Vector3& p, const Vector3& scale) const {
    float r, hs;
    Scaled(scale, r, hs);
    const int axis = (direction_ >= 0 && direction_ <= 2) ? direction_ : 1;
    Vector3 onSegment;
    onSegment[axis] = std::clamp(p[axis], -hs, hs);
    const Vector3 d = p - onSegment;
    const float m = d.magnitude();
    // Points inside come back unchanged. That also avoids dividing by zero, since r is at least
    // 0.0005 and so m is above zero whenever the division runs.
    return m <= r ? p : onSegment + d * (r / m);
}

} // namespace engine
