/*
 * Provides the 4x4 transform type used to place objects, project them and map points and
 * directions. Factories such as TRS and Perspective fill a matrix, products chain them, and the
 * Multiply methods apply the result to vectors. Indexed access, by single index or by row and
 * column, goes through one table of member pointers, which the row, column, array, product and
 * transpose code relies on. Most operations are constexpr; those needing square roots or
 * trigonometry, along with the inverse and determinant, are ordinary functions.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <array>
#include <cassert>

namespace engine {

// 4x4 matrix, mRC = row R, column C, laid out column by column (GL upload order). Points are
// column vectors: M * p, so A * B applies B first.
struct Matrix4x4 {
    // Defaults make a new matrix all zero, not identity. Scale and Perspective depend on this and
    // set only their nonzero elements.
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    // Arguments are columns, so a braced literal reads as the transpose of the matrix written on
    // paper.
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3)
        : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w), m01(column1.x), m11(column1.y),
          m21(column1.z), m31(column1.w), m02(column2.x), m12(column2.y), m22(column2.z), m32(column2.w),
          m03(column3.x), m13(column3.y), m23(column3.z), m33(column3.w) {}

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f},
                {0.0f, 1.0f, 0.0f, 0.0f},
                {0.0f, 0.0f, 1.0f, 0.0f},
                {0.0f, 0.0f, 0.0f, 1.0f}};
    }

    // Element by column-major index 0..15.
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 16);
        return this->*kElements[index];
    }
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 16);
        return this->*kElements[index];
    }
    // Row 1, column 3 becomes index 13, which is m13. Keep both within 0..3: the assert sees only
    // the combined index, and row 4, column 0 would land on m01.
    constexpr float operator()(int row, int column) const { return (*this)[row + column * 4]; }
    constexpr float& operator()(int row, int column) { return (*this)[row + column * 4]; }

    constexpr Vector4 GetColumn(int index) const {
        const Matrix4x4& m = *this;
        return {m(0, index), m(1, index), m(2, index), m(3, index)};
    }
    constexpr Vector4 GetRow(int index) const {
        const Matrix4x4& m = *this;
        return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
    }
    constexpr void SetColumn(int index, const Vector4& c) {
        Matrix4x4& m = *this;
        m(0, index) = c.x;
        m(1, index) = c.y;
        m(2, index) = c.z;
        m(3, index) = c.w;
    }
    constexpr void SetRow(int index, const Vector4& r) {
        Matrix4x4& m = *this;
        m(index, 0) = r.x;
        m(index, 1) = r.y;
        m(index, 2) = r.z;
        m(index, 3) = r.w;
    }
    // Same order as operator[], so a TRS matrix has its translation at indices 12 to 14.
    std::array<float, 16> ToArray() const {
        std::array<float, 16> out{};
        for (int i = 0; i < 16; ++i) {
            out[static_cast<std::size_t>(i)] = (*this)[i];
        }
        return out;
    }

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        // A separate result keeps the inputs intact while they are still being read, so m = m * m
        // works.
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) +
                              a(row, 3) * b(3, col);
            }
        }
        return r;
    }
    // With w = 1 the translation column applies in full; with w = 0 it drops out.
    friend constexpr Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
        return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
    }
    // Column by column with the approximate Vector4 comparison, as the engine does.
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) &&
               a.GetColumn(2) == b.GetColumn(2) && a.GetColumn(3) == b.GetColumn(3);
    }
    friend constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

    // Full projective transform, divides by w.
    constexpr Vector3 MultiplyPoint(const Vector3& p) const {
        // Must not be zero. For a Perspective matrix this is -p.z, so points in the camera's own
        // plane have no projection; for an affine matrix it is 1 and the divide changes nothing.
        const float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
        const Vector3 r = MultiplyPoint3x4(p);
        return r / w;
    }
    // Affine transforms only: ignores the bottom row.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    // Directions: no translation.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        // Scale still applies, so a unit vector may come back with another length.
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

    static constexpr Matrix4x4 Translate(const Vector3& v) {
        Matrix4x4 m = identity();
        m.m03 = v.x;
        m.m13 = v.y;
        m.m23 = v.z;
        return m;
    }
    static constexpr Matrix4x4 Scale(const Vector3& v) {
        Matrix4x4 m;
        m.m00 = v.x;
        m.m11 = v.y;
        m.m22 = v.z;
        // Needed because this starts from the zero matrix; without it a transformed point would
        // get w = 0.
        m.m33 = 1.0f;
        return m;
    }
    // Goes through TRS so that the quaternion expansion for matrices lives in one place.
    static constexpr Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    // Scale, then rotate, then translate.
    static constexpr Matrix4x4 TRS(const Vector3& position, const Quaternion& q, const Vector3& scale) {
        // Expects a unit quaternion, since the 1 - (...) diagonal terms hold only for length 1.
        // These are the same products as in Quaternion's vector operator, so both rotate alike. A
        // 90 degree turn about Z has z = w = 0.7071, giving zz = wz = 1 and a first column of (0,
        // 1, 0).
        const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        // Each scale factor multiplies a whole column, which is what makes scaling happen before
        // rotation. Multiplying rows instead would scale along the parent's axes.
        return {{(1.0f - (yy + zz)) * scale.x, (xy + wz) * scale.x, (xz - wy) * scale.x, 0.0f},
                {(xy - wz) * scale.y, (1.0f - (xx + zz)) * scale.y, (yz + wx) * scale.y, 0.0f},
                {(xz + wy) * scale.z, (yz - wx) * scale.z, (1.0f - (xx + yy)) * scale.z, 0.0f},
                {position.x, position.y, position.z, 1.0f}};
    }
    // Object at 'from' whose +Z points at 'to'; the same as TRS(from, LookRotation(to - from, up), one).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
        // This places an object in its parent space and is not a view matrix: it faces +Z, while
        // Perspective looks down -Z. If from equals to, the rotation is identity and only the
        // translation remains.
        return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
    }
    // GL clip space: camera looks down -Z in view space, depth maps to [-1, 1].
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    // Opposite bounds must differ, as each difference is a divisor. zNear and zFar are distances
    // along -Z, so z = -zNear maps to -1 and z = -zFar to 1.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float determinant() const;
    static float Determinant(const Matrix4x4& m) { return m.determinant(); }
    // The zero matrix when the matrix is singular.
    Matrix4x4 inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    constexpr Matrix4x4 transpose() const {
        // Written to a copy because swapping in place would overwrite elements not yet read. For a
        // pure rotation the result is also the inverse, at far less cost.
        Matrix4x4 t;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                t(col, row) = (*this)(row, col);
            }
        }
        return t;
    }
    static constexpr Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    // Inherits the tolerance of operator==, so a matrix with slight rounding error can still count
    // as identity.
    constexpr bool isIdentity() const { return *this == identity(); }

    // Rotation of the upper 3x3, read from its Z and Y columns.
    Quaternion rotation() const;
    // Column lengths; a mirrored matrix (negative determinant) puts the sign on x, which
    // pairs with rotation() so TRS(position, rotation(), lossyScale()) rebuilds it.
    Vector3 lossyScale() const;

private:
    // Entry i is the i-th float in declaration order. Member pointers let operator[] reach a
    // separate field in constant expressions, without pointer arithmetic from m00. Change the
    // field order and this table together, or indexed access will no longer match the memory
    // layout.
    static constexpr float Matrix4x4::*kElements[16] = {
        &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
        &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
        &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
};

} // namespace engine
