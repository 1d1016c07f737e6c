#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <cmath>

namespace engine {

// Unit quaternion rotation, stored (x, y, z, w). a * b applies b first, then a.
struct Quaternion {
    // Dot products above 1 - kEpsilon count as the same rotation.
    static constexpr float kEpsilon = 1e-6f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Default-constructed is identity, not the all-zero value, so it is always a valid rotation.
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const float x2 = q.x * 2.0f;
        const float y2 = q.y * 2.0f;
        const float z2 = q.z * 2.0f;
        const float xx = q.x * x2;
        const float yy = q.y * y2;
        const float zz = q.z * z2;
        const float xy = q.x * y2;
        const float xz = q.x * z2;
        const float yz = q.y * z2;
        const float wx = q.w * x2;
        const float wy = q.w * y2;
        const float wz = q.w * z2;
        return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    // Same rotation: q and -q compare equal, matching Angle() == 0.
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        return Mathf::Abs(Dot(a, b)) > 1.0f - kEpsilon;
    }
    friend constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Conjugate; exact for unit quaternions.
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    // Degrees between two rotations, shortest way round; [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b) {
        const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
        return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
    }

    // Degrees; applied Z first, then X, then Y, about the fixed world axes.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Each angle in about [-0.0057, 359.9943) degrees; X in [0, 90] or [270, 360).
    // At X = +-90 the combined angle goes into Y and Z is 0.
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }

    // Zero axis gives identity.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // angle in [0, 360] degrees; axis is +X for the identity.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
    // Zero forward gives identity; an up that is zero or along forward falls back to
    // FromToRotation(forward axis, forward).
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up()) {
        *this = LookRotation(view, up);
    }
    void SetFromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
        *this = FromToRotation(fromDirection, toDirection);
    }

    // Shortest arc; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised lerp, shortest arc; t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Steps at most maxDegreesDelta towards to; negative steps away.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Identity when the length is (near) zero.
    static Quaternion Normalize(const Quaternion& q) {
        const float mag = std::sqrt(Dot(q, q));
        if (mag < Mathf::Epsilon) {
            return identity();
        }
        return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    bool IsFinite() const {
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
    }
};

} // namespace engine
