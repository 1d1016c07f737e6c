/*
 * Supplies the box-specific parts of Collider: checked side lengths, the Bullet shape, the half
 * extents and the closest point. Shape, bounds and point query all take their size from
 * LocalExtents, so they agree on the scaled box.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsEntry.h"

namespace engine {

namespace {
constexpr float kMinHalf = 0.0005f;
}

void BoxCollider::Describe(Fields<BoxCollider>& f) {
    f.Inherit<Collider>();
    f.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(const Vector3& size) {
    if (!size.IsFinite() || size.x <= 0 || size.y <= 0 || size.z <= 0) {
        Debug::EngineError("BoxCollider.size of '" + gameObject().name +
                           "': every side must be finite and above zero; keeping the old size");
        return;
    }
    size_ = size;
    ShapeChanged();
}

// Repeats the checks of SetSize because Describe binds size_ directly, without the setter.
bool BoxCollider::DimensionsValid(const char** why) const {
    if (size_.IsFinite() && size_.x > 0 && size_.y > 0 && size_.z > 0)
        return true;
    *why = "box size must be finite and above zero";
    return false;
}

Vector3 BoxCollider::LocalExtents(const Vector3& scale) const {
    const Vector3 h = Vector3::Scale(size_, scale) * 0.5f;
    // NaN and infinity also end up at the minimum. A side of 2 at scale 3 gives a half extent of
    // 3; at scale 0 it gives 0.0005.
    auto fix = [](float v) { return std::isfinite(v) && v > kMinHalf ? v : kMinHalf; };
    return {fix(h.x), fix(h.y), fix(h.z)};
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
    auto shape = std::make_unique<btBoxShape>(ToBt(LocalExtents(scale)));
    return shape;
}

Vector3 BoxCollider::LocalClosestPoint(const Vector3& p, const Vector3& scale) const {
    const Vector3 e = LocalExtents(scale);
    return {std::clamp(p.x, -e.x, e.x), std::clamp(p.y, -e.y, e.y), std::clamp(p.z, -e.z, e.z)};
}

} // namespace engine
