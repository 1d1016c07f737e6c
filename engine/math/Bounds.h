/*
 * Computes containment, overlap, growth and nearest points for a box aligned to the axes. Corners
 * are derived from center and extents on each call, and the tests assume extents aren't negative,
 * since otherwise min would exceed max.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box stored as centre and half-size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size: (2, 4, 6) is stored as extents (1, 2, 3).
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr void SetSize(const Vector3& size) { extents = size * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        // extents must be set first because center is built from it: 2 to 6 gives extent 2, then
        // center 4.
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Faces count as inside.
    constexpr bool Contains(const Vector3& point) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    // Touching boxes intersect.
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        const Vector3 otherLo = other.min();
        const Vector3 otherHi = other.max();
        // The boxes overlap only if their ranges do on all three axes; 0..2 and 2..5 pass, as 2 >=
        // 2.
        return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
               lo.z <= otherHi.z && hi.z >= otherLo.z;
    }

    constexpr void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    constexpr void Encapsulate(const Bounds& other) {
        // Two opposite corners are enough, since min and max are taken per axis.
        Encapsulate(other.center - other.extents);
        Encapsulate(other.center + other.extents);
    }
    // Grows the full size by amount (half of it on each side).
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    // Each axis grows by its own amount; negative amounts shrink the box.
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    // The point itself when inside, else the nearest point on the surface.
    constexpr Vector3 ClosestPoint(const Vector3& point) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
                Mathf::Clamp(point.z, lo.z, hi.z)};
    }
    // 0 inside.
    constexpr float SqrDistance(const Vector3& point) const {
        // For a box of 0..2 on each axis and point (5, 1, 1) the closest point is (2, 1, 1),
        // giving 9.
        return (ClosestPoint(point) - point).sqrMagnitude();
    }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

} // namespace engine
