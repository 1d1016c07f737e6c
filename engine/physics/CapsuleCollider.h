#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along a local axis (direction 0 = X, 1 = Y, 2 = Z); height includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);

    static void Describe(Fields<CapsuleCollider>& f);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    Vector3 LocalClosestPoint(const Vector3& p, const Vector3& scale) const override;
    Vector3 LocalExtents(const Vector3& scale) const override;
    bool DimensionsValid(const char** why) const override;

private:
    // Scaled radius and half length of the inner segment.
    void Scaled(const Vector3& scale, float& radius, float& halfSegment) const;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace engine
