/*
 * Prints the math types readably in gtest failures and supplies the tolerant comparisons that the
 * math tests share. The PrintTo overloads live in namespace engine because gtest finds them by
 * argument-dependent lookup on the value's type. The comparisons return an AssertionResult, so a
 * test wraps them in EXPECT_TRUE and a failure still shows both values. NearRel judges single
 * floats, and the Vector3 form of Near applies it per component; rotations are compared either by
 * components up to sign or by their effect on the basis axes.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace engine {

// Readable failure output for the math types.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

} // namespace engine

namespace mathtest {

constexpr float kRel = 1e-5f; // relative, with an absolute floor at magnitude 1
constexpr float kDeg = 1e-4f; // absolute, degrees

inline ::testing::AssertionResult NearRel(float expected, float actual, float rel = kRel) {
    // At the default rel an expected 1000 allows an error of 0.01, while an expected 0 still
    // allows 1e-5 instead of demanding an exact match.
    const float tol = rel * std::max(1.0f, std::fabs(expected));
    // A NaN on either side makes this comparison false, so it is reported as a failure.
    if (std::fabs(expected - actual) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "expected " << expected << ", got " << actual << " (tol " << tol << ")";
}

inline ::testing::AssertionResult Near(const engine::Vector3& expected, const engine::Vector3& actual,
                                       float rel = kRel) {
    // The tolerance follows the expected value of the component at hand, so a large x does not
    // loosen the check on a small y.
    for (int i = 0; i < 3; ++i) {
        if (!NearRel(expected[i], actual[i], rel)) {
            return ::testing::AssertionFailure()
                   << "component " << i << ": expected (" << expected.x << ", " << expected.y << ", "
                   << expected.z << "), got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Component comparison allowing for q and -q.
inline ::testing::AssertionResult Near(const engine::Quaternion& expected, const engine::Quaternion& actual,
                                       float tol = kRel) {
    // q and -q are the same rotation and have a negative dot product with each other, so actual is
    // flipped onto expected's side before the components are subtracted.
    const float sign = engine::Quaternion::Dot(expected, actual) < 0.0f ? -1.0f : 1.0f;
    const float d =
        std::max({std::fabs(expected.x - sign * actual.x), std::fabs(expected.y - sign * actual.y),
                  std::fabs(expected.z - sign * actual.z), std::fabs(expected.w - sign * actual.w)});
    if (d <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "expected Q(" << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w
           << "), got Q(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

// Same rotation: checked by what it does to the basis axes, not by components, so it works
// at gimbal lock and is independent of the quaternion's sign.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& a, const engine::Quaternion& b,
                                               float tol = 1e-4f) {
    using engine::Vector3;
    // Rotation is linear, so agreement on the three basis axes means agreement on any vector.
    for (const Vector3& axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        const Vector3 ra = a * axis;
        const Vector3 rb = b * axis;
        // For small errors the gap between two rotated unit axes is about the angle in radians, so
        // 1e-4 is roughly 0.006 degrees.
        if ((ra - rb).magnitude() > tol) {
            return ::testing::AssertionFailure()
                   << "axis (" << axis.x << ", " << axis.y << ", " << axis.z << ") goes to (" << ra.x << ", "
                   << ra.y << ", " << ra.z << ") vs (" << rb.x << ", " << rb.y << ", " << rb.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Angles compared modulo 360.
inline ::testing::AssertionResult SameAngle(float expected, float actual, float tol = kDeg) {
    // std::remainder yields a value in [-180, 180], so 359 against -1 differs by 360 and comes out
    // as 0.
    const float d = std::fabs(std::remainder(expected - actual, 360.0f));
    if (d <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected " << expected << " deg, got " << actual;
}

} // namespace mathtest
