/*
 * Supplies a 3D float vector with arithmetic, interpolation, projection and angle helpers, defined
 * inline except for SmoothDamp. Comparisons of length use squared values, and a square root is
 * taken only where a real length is needed. normalized, Angle, MoveTowards and the projections
 * answer zero-length input with a fixed result, while operator/ divides by whatever it is given.
 * SignedAngle is Angle with a sign taken from Cross, and Lerp is LerpUnclamped with t limited
 * first.
 */
#pragma once

#include "engine/math/Mathf.h"

#include <cassert>
#include <cmath>

namespace engine {

// Left-handed, Y-up: +X right, +Y up, +Z forward.
struct Vector3 {
    // Shared by normalized() as a minimum length and by operator== as a distance.
    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y), z(0.0f) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    // Index 0..2; anything else is a programming error.
    constexpr float operator[](int index) const {
        // With NDEBUG the assert is gone and any index other than 0 or 1 reaches z.
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }

    constexpr void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    // Squares overflow to infinity once a component passes about 1.8e19, and magnitude() follows.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Zero for vectors too short to have a meaningful direction.
    Vector3 normalized() const {
        const float mag = magnitude();
        return mag > kEpsilon ? Vector3(x / mag, y / mag, z / mag) : zero();
    }
    // Leaves a zero vector when the length is at or below kEpsilon.
    void Normalize() { *this = normalized(); }
    // Guard for values crossing into physics or rendering.
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    // d is not checked; zero gives infinities or NaN.
    constexpr Vector3& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    // Approximate, as in the engine: equal when the squared distance is below 1e-10.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        // Being a tolerance, this is not transitive: x values 0, 0.8e-5 and 1.6e-5 each match
        // their neighbour, yet the first and last differ.
        return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
    }
    friend constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Cross(right(), up()) is forward(); swapping the arguments flips the sign.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }

    // Limiting t keeps the result between a and b; a t of 2 is treated as 1.
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Extrapolates when t is outside 0..1: from 2 to 6, a t of 1.5 gives 8.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // A negative maxDistanceDelta moves away from target.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        const Vector3 delta = target - current;
        const float sqrDist = delta.sqrMagnitude();
        // The zero test prevents 0 / 0 below. The sign test is needed because squaring a step of
        // -2 gives 4, which would snap to a target 1 away instead of retreating from it.
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
    }

    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (near) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        // One root of the product replaces two separate lengths.
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) {
            return 0.0f;
        }
        // Keeps rounding from leaving the range of acos; parallel vectors could otherwise yield
        // NaN.
        const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * Mathf::Rad2Deg;
    }
    // Sign from the axis side of Cross(from, to); exactly in-plane counts as positive.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // About up(), going from forward() to right() has the cross product (0, 1, 0) and gives
        // +90; the reverse gives -90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    // Shorter vectors come back untouched; (0, 3, 4) with maxLength 2 is scaled by 0.4 to (0, 1.2,
    // 1.6).
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sqrMag = v.sqrMagnitude();
        if (sqrMag > maxLength * maxLength) {
            return v * (maxLength / std::sqrt(sqrMag));
        }
        return v;
    }
    // Dividing by the squared length means onNormal need not be a unit vector: (2, 3, 0) onto (0,
    // 2, 0) uses 6 / 4 and gives (0, 3, 0).
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sqrMag = Dot(onNormal, onNormal);
        if (sqrMag < Mathf::Epsilon) {
            return zero();
        }
        return onNormal * (Dot(v, onNormal) / sqrMag);
    }
    // Removes what Project would return, so the two results add up to v; that also holds for a
    // near-zero normal, where v comes back whole.
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        const float sqrMag = Dot(planeNormal, planeNormal);
        if (sqrMag < Mathf::Epsilon) {
            return v;
        }
        return v - planeNormal * (Dot(v, planeNormal) / sqrMag);
    }
    // inNormal must be a unit vector, as its length enters the result squared.
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }

    // Vector form of Mathf::SmoothDamp: maxSpeed limits the length of the step, and the
    // overshoot guard works along the direction of travel.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

} // namespace engine
