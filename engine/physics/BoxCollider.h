/*
 * Declares a box volume that stores only its side lengths and leaves centre, trigger flag and
 * world registration to Collider.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    // Every component must be finite and above zero.
    void SetSize(const Vector3& size);

    static void Describe(Fields<BoxCollider>& f);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    Vector3 LocalClosestPoint(const Vector3& p, const Vector3& scale) const override;
    Vector3 LocalExtents(const Vector3& scale) const override;
    bool DimensionsValid(const char** why) const override;

private:
    // Full side lengths, not half extents, before the object's scale is applied.
    Vector3 size_{1, 1, 1};
};

} // namespace engine
