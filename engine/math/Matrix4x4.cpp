/*
 * Builds GL-style projection matrices, inverts general 4x4 matrices and splits a transform back
 * into rotation and scale. The inverse and the determinant are both expanded from one set of 2x2
 * minors, so they agree on when a matrix is singular. The rotation and scale getters work as a
 * pair: a mirror that the quaternion cannot hold is carried as a negative x scale.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    const float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    // Negative when zFar > zNear. With planes 1 and 3, m22 is -2 and m23 is -3, so z = -1 gives -1
    // / 1 = -1 and z = -3 gives 3 / 3 = 1.
    const float depth = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zNear * zFar / depth;
    // Makes w equal to -z for the later divide; m33 must stay 0.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = identity();
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    // Recentres the box: left 0 and right 10 give scale 0.2 and offset -1, so 0 maps to -1 and 10
    // to 1.
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

namespace {

// 2x2 minors of the top two rows (s) and bottom two rows (c), shared by the determinant and
// the inverse.
struct Minors {
    // Suffixes 0 to 5 stand for column pairs 01, 02, 03, 12, 13, 23, so sN and c(5-N) cover
    // complementary columns.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;

    explicit Minors(const Matrix4x4& m)
        : s0(m.m00 * m.m11 - m.m10 * m.m01), s1(m.m00 * m.m12 - m.m10 * m.m02),
          s2(m.m00 * m.m13 - m.m10 * m.m03), s3(m.m01 * m.m12 - m.m11 * m.m02),
          s4(m.m01 * m.m13 - m.m11 * m.m03), s5(m.m02 * m.m13 - m.m12 * m.m03),
          c0(m.m20 * m.m31 - m.m30 * m.m21), c1(m.m20 * m.m32 - m.m30 * m.m22),
          c2(m.m20 * m.m33 - m.m30 * m.m23), c3(m.m21 * m.m32 - m.m31 * m.m22),
          c4(m.m21 * m.m33 - m.m31 * m.m23), c5(m.m22 * m.m33 - m.m32 * m.m23) {}

    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

} // namespace

float Matrix4x4::determinant() const {
    return Minors(*this).Determinant();
}

Matrix4x4 Matrix4x4::inverse() const {
    const Minors k(*this);
    const float det = k.Determinant();
    // Tested below as well as det, because a det near 1e-39 is nonzero yet its reciprocal
    // overflows to infinity.
    const float inv = 1.0f / det;
    if (det == 0.0f || !std::isfinite(inv)) {
        return zero();
    }
    Matrix4x4 r;
    r.m00 = (m11 * k.c5 - m12 * k.c4 + m13 * k.c3) * inv;
    r.m01 = (-m01 * k.c5 + m02 * k.c4 - m03 * k.c3) * inv;
    r.m02 = (m31 * k.s5 - m32 * k.s4 + m33 * k.s3) * inv;
    r.m03 = (-m21 * k.s5 + m22 * k.s4 - m23 * k.s3) * inv;
    r.m10 = (-m10 * k.c5 + m12 * k.c2 - m13 * k.c1) * inv;
    r.m11 = (m00 * k.c5 - m02 * k.c2 + m03 * k.c1) * inv;
    r.m12 = (-m30 * k.s5 + m32 * k.s2 - m33 * k.s1) * inv;
    r.m13 = (m20 * k.s5 - m22 * k.s2 + m23 * k.s1) * inv;
    r.m20 = (m10 * k.c4 - m11 * k.c2 + m13 * k.c0) * inv;
    r.m21 = (-m00 * k.c4 + m01 * k.c2 - m03 * k.c0) * inv;
    r.m22 = (m30 * k.s4 - m31 * k.s2 + m33 * k.s0) * inv;
    r.m23 = (-m20 * k.s4 + m21 * k.s2 - m23 * k.s0) * inv;
    r.m30 = (-m10 * k.c3 + m11 * k.c1 - m12 * k.c0) * inv;
    r.m31 = (m00 * k.c3 - m01 * k.c1 + m02 * k.c0) * inv;
    r.m32 = (-m30 * k.s3 + m31 * k.s1 - m32 * k.s0) * inv;
    r.m33 = (m20 * k.s3 - m21 * k.s1 + m22 * k.s0) * inv;
    return r;
}

Quaternion Matrix4x4::rotation() const {
    // LookRotation normalises both columns, so positive scale drops out; the X column is never
    // read.
    return Quaternion::LookRotation(Vector3(m02, m12, m22), Vector3(m01, m11, m21));
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 x(m00, m10, m20);
    const Vector3 y(m01, m11, m21);
    const Vector3 z(m02, m12, m22);
    // Triple product of the columns, negative when they form a mirrored basis.
    const float det3 = Vector3::Dot(Vector3::Cross(x, y), z);
    const float sign = det3 < 0.0f ? -1.0f : 1.0f;
    return {sign * x.magnitude(), y.magnitude(), z.magnitude()};
}

} // namespace engine
