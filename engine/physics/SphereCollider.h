/*
 * Declares a collider that adds a radius to Collider and overrides the hooks for its shape,
 * extents, closest point and dimension check.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    // Finite and above zero.
    void SetRadius(float radius);

    static void Describe(Fields<SphereCollider>& f);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    Vector3 LocalClosestPoint(const Vector3& p, const Vector3& scale) const override;
    Vector3 LocalExtents(const Vector3& scale) const override;
    bool DimensionsValid(const char** why) const override;

private:
    // Radius after scaling, with a small positive floor; the geometry overrides use this rather
    // than radius_.
    float ScaledRadius(const Vector3& scale) const;
    float radius_ = 0.5f;
};

} // namespace engine
