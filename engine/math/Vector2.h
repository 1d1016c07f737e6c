/*
 * Provides 2D float vector arithmetic, comparison, interpolation and angle helpers as a plain
 * value type. The binary operators return new vectors, while the compound operators, Set,
 * Normalize and the mutable index change the object in place. Length checks work on sqrMagnitude()
 * where that saves a square root. Implicit conversions link the type to Vector3, and SmoothDamp
 * relies on them to run the 3D version on the z = 0 plane.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <cassert>
#include <cmath>

namespace engine {

struct Vector2 {
    // Length at or below which a vector counts as having no direction; its square is also the
    // tolerance of operator==.
    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Implicit both ways, as in the engine: z is dropped going down and 0 coming up.
    constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    // With both conversions implicit, a mixed expression such as Vector2 + Vector3 is ambiguous
    // and needs one side converted explicitly.
    constexpr operator Vector3() const { return {x, y, 0.0f}; }

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    // The assert disappears when NDEBUG is defined, and any index other than 0 then reads y.
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }

    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        const float mag = magnitude();
        // The length check also keeps a zero vector from dividing by zero.
        return mag > kEpsilon ? Vector2(x / mag, y / mag) : zero();
    }
    void Normalize() { *this = normalized(); }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    constexpr Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    // Component-wise, as the engine defines Vector2 * Vector2.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    // Tolerant: vectors less than 1e-5 apart are equal, so it does not suit hashing or exact
    // change checks.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
    }
    friend constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }

    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const Vector2 delta = target - current;
        const float sqrDist = delta.sqrMagnitude();
        // The zero test avoids 0 / 0 below. Squaring would lose the sign of a negative step, so
        // only non-negative steps may snap to the target.
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        // From (0, 0) towards (3, 4) with a step of 2.5, the unit direction (0.6, 0.8) gives (1.5,
        // 2).
        return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
    }

    static float Angle(const Vector2& from, const Vector2& to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) {
            return 0.0f;
        }
        // Rounding can push the ratio slightly past 1, where acos returns NaN, hence the clamp.
        const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * Mathf::Rad2Deg;
    }
    // Positive counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The sign is that of the 2D cross product: from (1, 0) to (0, -1) it is -1, so 90 degrees
        // become -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }

    // The root is taken only when shortening is needed: (3, 4) with maxLength 2 is scaled by 2 / 5
    // to (1.2, 1.6).
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        const float sqrMag = v.sqrMagnitude();
        if (sqrMag > maxLength * maxLength) {
            return v * (maxLength / std::sqrt(sqrMag));
        }
        return v;
    }
    // inNormal must have unit length. For (1, -1) and normal (0, 1) the dot product is -1, so (0,
    // 2) is added, giving (1, 1).
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }

    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
        // The 3D routine needs a Vector3 to update, so the velocity goes through a local and is
        // written back for the next call.
        Vector3 velocity = currentVelocity;
        const Vector2 result =
            Vector3::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
        currentVelocity = velocity;
        return result;
    }
};

} // namespace engine
