/*
 * Keeps an origin and a unit direction, so the distance given to GetPoint is a true length along
 * the ray; the constructor and SetDirection normalise what they are given.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Half-line; the direction is kept normalised (zero if given a zero vector).
class Ray {
public:
    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction)
        : origin_(origin), direction_(direction.normalized()) {}

    constexpr const Vector3& origin() const { return origin_; }
    constexpr const Vector3& direction() const { return direction_; }
    constexpr void SetOrigin(const Vector3& origin) { origin_ = origin; }
    void SetDirection(const Vector3& direction) { direction_ = direction.normalized(); }

    // A negative distance gives a point behind the origin.
    constexpr Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_ = Vector3::forward();
};

} // namespace engine
