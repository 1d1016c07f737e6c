/*
 * Checks Matrix4x4 against independent ways of getting the same answer: quaternion and vector
 * arithmetic, products of simpler matrices, and known corner points of the projections. Several
 * tests run over one shared table of poses, building a TRS matrix from each pose and then
 * transforming, inverting or taking it apart. NearMatrix compares whole matrices with the relative
 * tolerance of NearRel. The storage layout is tested first, since the element numbers in
 * NearMatrix's messages rely on it.
 */
#include "engine/math/Matrix4x4.h"

#include "MathTestUtil.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;
using mathtest::SameRotation;

namespace {

::testing::AssertionResult NearMatrix(const Matrix4x4& expected, const Matrix4x4& actual, float tol = 1e-5f) {
    // The flat index runs down the columns, so index 12 is row 12 % 4 = 0 and column 12 / 4 = 3,
    // the x of the translation.
    for (int i = 0; i < 16; ++i) {
        if (!mathtest::NearRel(expected[i], actual[i], tol)) {
            return ::testing::AssertionFailure()
                   << "element " << i << " (row " << i % 4 << ", column " << i / 4 << "): expected "
                   << expected[i] << ", got " << actual[i];
        }
    }
    return ::testing::AssertionSuccess();
}

struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// A matrix cannot tell a flip on x from a flip on y combined with a half turn about z. The
// mirrored pose flips x, which is where the lossyScale test expects to find the sign. The pitch of
// 89 comes close to gimbal lock.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {30, 45, 60}, {1, 1, 1}},
    {{-5, 0.5f, 8}, {-20, 170, 5}, {2, 0.5f, 3}},
    {{0, 10, 0}, {89, 10, -40}, {1, 1, 1}},
    {{3, -1, 2}, {10, 20, 30}, {-2, 3, 4}}, // mirrored
};

TEST(Matrix4x4, LayoutIsColumnMajor) {
    Matrix4x4 m;
    m.m10 = 5;
    m.m03 = 7;
    // m10 is row 1, column 0, so its index is 1 + 4 * 0 = 1; m03 is at 0 + 4 * 3 = 12.
    EXPECT_EQ(5.0f, m[1]);
    EXPECT_EQ(5.0f, m(1, 0));
    EXPECT_EQ(7.0f, m[12]);
    EXPECT_EQ(7.0f, m.GetColumn(3).x);
    EXPECT_EQ(7.0f, m.GetRow(0).w);
    EXPECT_EQ(7.0f, m.ToArray()[12]);
    m(2, 1) = 9;
    EXPECT_EQ(9.0f, m.m21);
    m.SetRow(3, {1, 2, 3, 4});
    EXPECT_EQ(3.0f, m.m32);
    // Row 3 and column 0 share m30, so the 1 written by SetRow is replaced by 6.
    m.SetColumn(0, {6, 6, 6, 6});
    EXPECT_EQ(6.0f, m.m30);
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
}

TEST(Matrix4x4, TrsMatchesQuaternionRotation) {
    const Vector3 samples[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.5f, -2, 0.25f}};
    for (const Pose& p : kPoses) {
        const Quaternion q = Quaternion::Euler(p.euler);
        const Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        for (const Vector3& s : samples) {
            // Scale comes first, then rotation, then translation; any other order fails for the
            // poses with uneven scale or an offset.
            const Vector3 expected = p.position + q * Vector3::Scale(p.scale, s);
            EXPECT_TRUE(Near(expected, m.MultiplyPoint3x4(s)));
            // The bottom row of a TRS matrix is 0, 0, 0, 1, so w stays 1 and the full point
            // transform must agree with the 3x4 one.
            EXPECT_TRUE(Near(expected, m.MultiplyPoint(s)));
            // Directions ignore the translation, so position is left out of the expected value.
            EXPECT_TRUE(Near(q * Vector3::Scale(p.scale, s), m.MultiplyVector(s)));
        }
        const Matrix4x4 composed =
            Matrix4x4::Translate(p.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(p.scale);
        EXPECT_TRUE(NearMatrix(m, composed));
        // Rotation and translation have determinant 1, which leaves the product of the scales. The
        // mirrored pose gives -2 * 3 * 4 = -24.
        EXPECT_NEAR(p.scale.x * p.scale.y * p.scale.z, m.determinant(), 1e-4f);
    }
}

TEST(Matrix4x4, ProductComposesRightToLeft) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    const Matrix4x4 b = Matrix4x4::TRS({-4, 0, 1}, Quaternion::Euler(0, 90, 0), {1, 3, 1});
    const Vector3 p(0.5f, -1, 2);
    EXPECT_TRUE(Near(a.MultiplyPoint(b.MultiplyPoint(p)), (a * b).MultiplyPoint(p)));
    // A w of 1 makes the vector pick up the translation like a point; both factors are affine, so
    // w is still 1 afterwards and x, y, z need no divide.
    const Vector4 v = (a * b) * Vector4(p.x, p.y, p.z, 1);
    EXPECT_TRUE(Near((a * b).MultiplyPoint3x4(p), Vector3(v)));
}

TEST(Matrix4x4, InverseRoundTrips) {
    for (const Pose& p : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
        const Matrix4x4 inv = m.inverse();
        // Both orders of the product are tried, and with them both the member and the static form
        // of the inverse.
        EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), m * inv, 1e-5f));
        EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), Matrix4x4::Inverse(m) * m, 1e-5f));
        const Vector3 point(3, -7, 0.5f);
        EXPECT_TRUE(Near(point, inv.MultiplyPoint3x4(m.MultiplyPoint3x4(point)), 1e-4f));
    }
    // Every element non-zero, so each cofactor term takes part.
    const Matrix4x4 dense({2, 1, 0.5f, 3}, {-1, 4, 2, 0.25f}, {3, 0.5f, -2, 1}, {1, -3, 1.5f, 5});
    EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), dense * dense.inverse(), 1e-5f));
    EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), dense.inverse() * dense, 1e-5f));
    // A projection has a non-trivial bottom row.
    const Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), proj * proj.inverse(), 1e-4f));
}

TEST(Matrix4x4, SingularInverseIsZero) {
    // A zero scale on y flattens space, and no matrix can bring y back. The result is the zero
    // matrix, so a caller that needs a real inverse must check for this case.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(0.0f, flat.determinant());
    EXPECT_TRUE(NearMatrix(Matrix4x4::zero(), flat.inverse()));
    EXPECT_TRUE(NearMatrix(Matrix4x4::zero(), Matrix4x4::zero().inverse()));
}

TEST(Matrix4x4, TransposeSwapsRowsAndColumns) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
    const Matrix4x4 t = m.transpose();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Exact equality holds because transposing moves values without computing anything.
            EXPECT_EQ(m(r, c), t(c, r));
        }
    }
    EXPECT_TRUE(NearMatrix(m, Matrix4x4::Transpose(t)));
    // For a pure rotation the transpose is the inverse.
    const Matrix4x4 rot = Matrix4x4::Rotate(Quaternion::Euler(40, -70, 15));
    EXPECT_TRUE(NearMatrix(rot.inverse(), rot.transpose()));
}

TEST(Matrix4x4, PerspectiveMapsFrustumToGlClipCube) {
    const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 100;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the near plane's height is 0.5 * tan(30 degrees), about 0.2887, and the aspect of 2
    // doubles that for the width. That point is the top right corner of the near plane and must
    // land on (1, 1, -1).
    const float halfHeight = zNear * std::tan(fov * 0.5f * engine::Mathf::Deg2Rad);
    // The camera looks down -Z in view space.
    EXPECT_TRUE(Near(Vector3(0, 0, -1), p.MultiplyPoint({0, 0, -zNear})));
    EXPECT_TRUE(Near(Vector3(0, 0, 1), p.MultiplyPoint({0, 0, -zFar}), 1e-4f));
    EXPECT_TRUE(Near(Vector3(1, 1, -1), p.MultiplyPoint({halfHeight * aspect, halfHeight, -zNear})));
    // With m32 = -1 and m33 = 0 the output w is -z, the distance in front of the camera, and
    // dividing by it makes far things small.
    EXPECT_EQ(-1.0f, p.m32);
    EXPECT_EQ(0.0f, p.m33);
}

TEST(Matrix4x4, OrthoMapsBoxToGlClipCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.1f, 50);
    EXPECT_TRUE(Near(Vector3(-1, -1, -1), o.MultiplyPoint({-4, -2, -0.1f})));
    EXPECT_TRUE(Near(Vector3(1, 1, 1), o.MultiplyPoint({4, 2, -50})));
    // Orthographic depth is linear, so the middle of the range, (0.1 + 50) / 2 = 25.05, maps to 0.
    // For a perspective matrix the midpoint would not.
    EXPECT_TRUE(Near(Vector3(0, 0, 0), o.MultiplyPoint({0, 0, -25.05f})));
}

TEST(Matrix4x4, LookAtPlacesObjectFacingTarget) {
    const Vector3 from(1, 2, 3), to(4, 2, -1);
    const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up());
    // The result is the pose of an object in the world and not a view matrix: it takes local
    // forward to (3, 0, -4) / 5 = (0.6, 0, -0.8) and the local origin to from.
    EXPECT_TRUE(NearMatrix(
        Matrix4x4::TRS(from, Quaternion::LookRotation(to - from, Vector3::up()), Vector3::one()), m));
    EXPECT_TRUE(Near((to - from).normalized(), m.MultiplyVector(Vector3::forward())));
    EXPECT_TRUE(Near(from, m.MultiplyPoint3x4(Vector3::zero())));
}

TEST(Matrix4x4, RotationAndLossyScaleRebuildTheMatrix) {
    for (const Pose& p : kPoses) {
        const Quaternion q = Quaternion::Euler(p.euler);
        const Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        const Vector3 scale = m.lossyScale();
        EXPECT_TRUE(Near(p.scale, scale));
        // For the mirrored pose the flip must go into the scale alone, because a quaternion cannot
        // hold a reflection.
        EXPECT_TRUE(SameRotation(q, m.rotation()));
        // Position, rotation and scale rebuild the matrix because a single TRS has no shear; a
        // product of several TRS matrices may have some.
        EXPECT_TRUE(NearMatrix(m, Matrix4x4::TRS(p.position, m.rotation(), scale), 1e-4f));
    }
}

} // namespace
