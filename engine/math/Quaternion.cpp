#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Below -0.0001 rad an angle wraps up by a turn, above a turn minus that it wraps down, so
// readings that should be 0 but come out as -0.00001 stay put.
constexpr float kWrapMargin = 0.0001f * Mathf::Rad2Deg;

float MakePositive(float degrees) {
    if (degrees < -kWrapMargin) {
        return degrees + 360.0f;
    }
    if (degrees > 360.0f - kWrapMargin) {
        return degrees - 360.0f;
    }
    return degrees;
}

// Orthonormal basis (columns right, up, forward) to quaternion, picking the largest
// diagonal term so the square root never sees a tiny argument.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    // qY * qX * qZ expanded.
    return {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

Vector3 Quaternion::eulerAngles() const {
    // Double inside: near X = +-90 the Y and Z terms shrink with cos X and float rounding
    // would swamp them. Dividing by the norm accepts slightly non-unit input.
    const double qx = x, qy = y, qz = z, qw = w;
    const double norm = qx * qx + qy * qy + qz * qz + qw * qw;
    if (!(norm > 0.0)) {
        return Vector3::zero();
    }
    const double s = 2.0 / norm;
    const double sinX = s * (qw * qx - qy * qz);
    constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
    double ex = 0.0;
    double ey = 0.0;
    double ez = 0.0;
    // Within about 0.08 degrees of straight up or down a float quaternion cannot tell Y from
    // Z (only their difference or sum is defined), so the whole turn goes into Y and Z is 0.
    if (std::abs(sinX) > 1.0 - 1e-6) {
        const double sign = sinX > 0.0 ? 1.0 : -1.0;
        ex = sign * 90.0;
        ey = std::atan2(sign * s * (qx * qy - qw * qz), 1.0 - s * (qy * qy + qz * qz)) * kRad2Deg;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(s * (qx * qz + qw * qy), 1.0 - s * (qx * qx + qy * qy)) * kRad2Deg;
        ez = std::atan2(s * (qx * qy + qw * qz), 1.0 - s * (qx * qx + qz * qz)) * kRad2Deg;
    }
    return {MakePositive(static_cast<float>(ex)), MakePositive(static_cast<float>(ey)),
            MakePositive(static_cast<float>(ez))};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const float mag = axis.magnitude();
    if (!(mag > Vector3::kEpsilon)) {
        return identity();
    }
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half) / mag;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg;
    const float sinHalf = std::sqrt(1.0f - cosHalf * cosHalf);
    if (sinHalf > 1e-6f) {
        axis = Vector3(q.x / sinHalf, q.y / sinHalf, q.z / sinHalf);
    } else {
        axis = Vector3::right();
    }
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    const Vector3 from = fromDirection.normalized();
    const Vector3 to = toDirection.normalized();
    if (from == Vector3::zero() || to == Vector3::zero()) {
        return identity();
    }
    const float dot = Vector3::Dot(from, to);
    if (dot < -1.0f + kEpsilon) {
        // Opposite directions: any perpendicular axis is minimal. Take the one from the world
        // axis least aligned with 'from' so the choice is stable.
        const Vector3 ax(Mathf::Abs(from.x), Mathf::Abs(from.y), Mathf::Abs(from.z));
        Vector3 helper = Vector3::right();
        if (ax.y < ax.x && ax.y <= ax.z) {
            helper = Vector3::up();
        } else if (ax.z < ax.x && ax.z < ax.y) {
            helper = Vector3::forward();
        }
        const Vector3 axis = Vector3::Cross(from, helper).normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (cross, 1 + dot) normalised is the rotation by the angle between.
    const Vector3 c = Vector3::Cross(from, to);
    return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 zAxis = forward.normalized();
    if (zAxis == Vector3::zero()) {
        return identity();
    }
    const Vector3 xAxis = Vector3::Cross(upwards.normalized(), zAxis).normalized();
    if (xAxis == Vector3::zero()) {
        return FromToRotation(Vector3::forward(), zAxis);
    }
    const Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    return FromBasis(xAxis, yAxis, zAxis);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        end = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly parallel: sin(theta) is too small to divide by, and a lerp is indistinguishable.
    if (cosTheta < 0.9995f) {
        const float theta = std::acos(Mathf::Min(cosTheta, 1.0f));
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize(
        {a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb});
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

} // namespace engine
