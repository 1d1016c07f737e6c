/*
 * Checks Vector3, Vector2 and Vector4 against results worked out by hand, from component
 * arithmetic up to damped motion. The tests share no state, so each can run alone. Vector
 * operator== is itself approximate, so EXPECT_EQ on two vectors forgives tiny differences, while
 * EXPECT_EQ on floats is exact. The SmoothDamp tests use Mathf's scalar version as their reference
 * instead of fixed numbers, so a change to the scalar formula has to be matched in the vector
 * versions.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include "MathTestUtil.h"

#include <limits>

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;
using mathtest::NearRel;

namespace {

TEST(Vector3, AxesAreLeftHandedYUp) {
    EXPECT_TRUE(Near(Vector3::right(), Vector3::Cross(Vector3::up(), Vector3::forward())));
    EXPECT_TRUE(Near(Vector3::up(), Vector3::Cross(Vector3::forward(), Vector3::right())));
    // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3. Swapped operands would give
    // (3, -6, 3).
    EXPECT_TRUE(Near(Vector3(-3, 6, -3), Vector3::Cross({1, 2, 3}, {4, 5, 6})));
    EXPECT_EQ(32.0f, Vector3::Dot({1, 2, 3}, {4, 5, 6}));
}

TEST(Vector3, EqualityIsApproximate) {
    // The tolerance lies between the two offsets: 9e-6 still counts as equal, 2e-5 does not.
    // Floats near 3 are about 2.4e-7 apart, so both literals stay distinct from 3.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000009f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.00002f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.00002f));
}

TEST(Vector3, NormalizedZeroesTinyVectors) {
    EXPECT_TRUE(Near(Vector3(0.6f, 0, 0.8f), Vector3(3, 0, 4).normalized()));
    // A length of 1e-6 is under the cutoff and gives zero, while 2e-5 below is over it and gives a
    // full unit vector.
    EXPECT_EQ(Vector3::zero(), Vector3(1e-6f, 0, 0).normalized());
    EXPECT_TRUE(Near(Vector3::right(), Vector3(2e-5f, 0, 0).normalized()));
    Vector3 v(0, -5, 0);
    v.Normalize();
    EXPECT_TRUE(Near(Vector3::down(), v));
    EXPECT_FLOAT_EQ(5.0f, Vector3(3, 0, 4).magnitude());
    EXPECT_FLOAT_EQ(25.0f, Vector3(3, 0, 4).sqrMagnitude());
}

TEST(Vector3, IndexAndArithmetic) {
    Vector3 v(1, 2, 3);
    // The write through the index must reach the named field; the expectations below all start
    // from (1, 7, 3).
    v[1] = 7;
    EXPECT_EQ(7.0f, v.y);
    EXPECT_EQ(3.0f, v[2]);
    EXPECT_TRUE(Near(Vector3(2, 14, 6), 2.0f * v));
    EXPECT_TRUE(Near(Vector3(2, 14, 6), v * 2.0f));
    EXPECT_TRUE(Near(Vector3(0.5f, 3.5f, 1.5f), v / 2.0f));
    EXPECT_TRUE(Near(Vector3(-1, -7, -3), -v));
    EXPECT_TRUE(Near(Vector3(4, 14, 9), Vector3::Scale(v, {4, 2, 3})));
}

TEST(Vector3, IsFiniteCatchesNaNAndInfinity) {
    EXPECT_TRUE(Vector3(1, 2, 3).IsFinite());
    EXPECT_FALSE(Vector3(1, std::numeric_limits<float>::quiet_NaN(), 3).IsFinite());
    EXPECT_FALSE(Vector3::positiveInfinity().IsFinite());
}

TEST(Vector3, LerpClampsAndMoveTowardsStops) {
    // Lerp limits t = 1.5 to 1 and ends on the target; LerpUnclamped carries on to 1.5 times the
    // offset.
    EXPECT_TRUE(Near(Vector3(10, 20, 0), Vector3::Lerp({0, 0, 0}, {10, 20, 0}, 1.5f)));
    EXPECT_TRUE(Near(Vector3(15, 30, 0), Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 0}, 1.5f)));
    EXPECT_TRUE(Near(Vector3(3, 0, 0), Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3)));
    EXPECT_TRUE(Near(Vector3(10, 0, 0), Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 30)));
    // A negative step moves away from the target. When both points coincide there is no direction
    // to move in, so the point stays where it is.
    EXPECT_TRUE(Near(Vector3(-3, 0, 0), Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, -3)));
    EXPECT_TRUE(Near(Vector3(1, 1, 1), Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, -3)));
}

TEST(Vector3, AnglesAndSignedAngles) {
    EXPECT_NEAR(90.0f, Vector3::Angle(Vector3::forward(), Vector3::right()), mathtest::kDeg);
    EXPECT_NEAR(180.0f, Vector3::Angle(Vector3::forward(), {0, 0, -3}), mathtest::kDeg);
    // The cosine is flat near zero degrees: an error of 6e-8 in it already amounts to about 0.02
    // degrees, hence the wider tolerance.
    EXPECT_NEAR(0.0f, Vector3::Angle({1, 1, 1}, {2, 2, 2}), 0.05f);
    EXPECT_EQ(0.0f, Vector3::Angle(Vector3::zero(), Vector3::up()));
    // The squared length, 1e-40, is below the smallest normal float, so a vector this short has to
    // be treated like the zero vector.
    EXPECT_EQ(0.0f, Vector3::Angle({1e-20f, 0, 0}, Vector3::up()));
    // Turning forward to right is positive about up (clockwise seen from above).
    EXPECT_NEAR(90.0f, Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()),
                mathtest::kDeg);
    EXPECT_NEAR(-90.0f, Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()),
                mathtest::kDeg);
    // Axis in the plane: the sign of a zero dot is +.
    EXPECT_NEAR(90.0f, Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::right()),
                mathtest::kDeg);
}

TEST(Vector3, ClampProjectReflect) {
    EXPECT_TRUE(Near(Vector3(3, 4, 0), Vector3::ClampMagnitude({3, 4, 0}, 10)));
    EXPECT_TRUE(Near(Vector3(0.6f, 0.8f, 0), Vector3::ClampMagnitude({3, 4, 0}, 1)));
    // Neither the axis here nor the plane normal below has unit length, so the result must be
    // divided by the squared length: 10 / 25 * 5 = 2.
    EXPECT_TRUE(Near(Vector3(2, 0, 0), Vector3::Project({2, 3, 4}, {5, 0, 0})));
    EXPECT_TRUE(Near(Vector3::zero(), Vector3::Project({2, 3, 4}, Vector3::zero())));
    EXPECT_TRUE(Near(Vector3(2, 0, 4), Vector3::ProjectOnPlane({2, 3, 4}, {0, 2, 0})));
    // A zero normal defines no plane, so nothing is removed from the vector; projecting onto a
    // zero vector, above, gives zero.
    EXPECT_TRUE(Near(Vector3(2, 3, 4), Vector3::ProjectOnPlane({2, 3, 4}, Vector3::zero())));
    EXPECT_TRUE(Near(Vector3(1, 1, 0), Vector3::Reflect({1, -1, 0}, Vector3::up())));
    EXPECT_TRUE(Near(Vector3(1, -5, 3), Vector3::Min({1, 2, 3}, {4, -5, 6})));
    EXPECT_TRUE(Near(Vector3(4, 2, 6), Vector3::Max({1, 2, 3}, {4, -5, 6})));
    EXPECT_FLOAT_EQ(5.0f, Vector3::Distance({1, 1, 1}, {4, 5, 1}));
}

TEST(Vector3, SmoothDampAlongAnAxisMatchesScalar) {
    // Runs once without a speed limit and once with one, so both the free and the limited motion
    // are compared with the scalar version.
    for (const float maxSpeed : {Mathf::Infinity, 5.0f}) {
        Vector3 velocity;
        float scalarVelocity = 0.0f;
        Vector3 current;
        float scalar = 0.0f;
        for (int i = 0; i < 20; ++i) {
            // Velocity is both input and output. It has to be carried from step to step, as the
            // scalar run does, for the two to stay comparable.
            current = Vector3::SmoothDamp(current, {0, 0, 10}, velocity, 1.0f, maxSpeed, 0.1f);
            scalar = Mathf::SmoothDamp(scalar, 10.0f, scalarVelocity, 1.0f, maxSpeed, 0.1f);
        }
        EXPECT_TRUE(NearRel(scalar, current.z));
        EXPECT_TRUE(NearRel(scalarVelocity, velocity.z));
        // Exact on purpose: motion along z must not leak into the other axes.
        EXPECT_EQ(0.0f, current.x);
        EXPECT_EQ(0.0f, velocity.y);
    }
}

TEST(Vector3, SmoothDampClampsLengthNotComponents) {
    // Diagonal 3-4-5 target with maxSpeed 5: the clamp scales the whole offset, so the first
    // step keeps the direction.
    Vector3 velocity;
    // The offset is 50 long. Limiting x and y separately would make them equal and turn the step
    // to 45 degrees, away from the 3-4-5 direction.
    const Vector3 out = Vector3::SmoothDamp(Vector3::zero(), {30, 40, 0}, velocity, 1.0f, 5.0f, 0.1f);
    EXPECT_NEAR(0.0f, Vector3::Angle(out, {3, 4, 0}), 0.01f);
    float scalarVelocity = 0.0f;
    // A scalar run over the same distance of 50 gives the length the vector step should have.
    const float scalar = Mathf::SmoothDamp(0.0f, 50.0f, scalarVelocity, 1.0f, 5.0f, 0.1f);
    EXPECT_TRUE(NearRel(scalar, out.magnitude()));
}

TEST(Vector3, SmoothDampOvershootSnapsAndZeroesVelocity) {
    // Only 0.1 short of the target at speed 50, a step of 0.1 s would run far past it.
    Vector3 velocity(0, 50, 0);
    const Vector3 out = Vector3::SmoothDamp({0, 9.9f, 0}, {0, 10, 0}, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_TRUE(Near(Vector3(0, 10, 0), out));
    EXPECT_EQ(Vector3::zero(), velocity);

    // With a zero time step the position stays at (5, 5, 5) and the velocity passed in is left as
    // it was.
    Vector3 kept(1, 2, 3);
    EXPECT_TRUE(
        Near(Vector3(5, 5, 5), Vector3::SmoothDamp({5, 5, 5}, {0, 0, 0}, kept, 1.0f, Mathf::Infinity, 0.0f)));
    EXPECT_TRUE(Near(Vector3(1, 2, 3), kept));
}

TEST(Vector2, BasicsAndConversions) {
    const Vector3 v3(1, 2, 3);
    // Converting to Vector2 drops z, so the way back yields z = 0 and not the original 3.
    const Vector2 v2 = v3;
    EXPECT_TRUE(Near(Vector3(1, 2, 0), static_cast<Vector3>(v2)));
    EXPECT_FLOAT_EQ(5.0f, Vector2(3, 4).magnitude());
    EXPECT_EQ(Vector2::zero(), Vector2(1e-6f, 0).normalized());
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2.000005f));
    // In 2D the positive turn is counter-clockwise, from +x to +y; Perpendicular below turns the
    // same way.
    EXPECT_NEAR(90.0f, Vector2::SignedAngle(Vector2::right(), Vector2::up()), mathtest::kDeg);
    EXPECT_NEAR(-90.0f, Vector2::SignedAngle(Vector2::up(), Vector2::right()), mathtest::kDeg);
    EXPECT_TRUE(Vector2::Perpendicular(Vector2::right()) == Vector2::up());
    EXPECT_TRUE(Vector2::Lerp({0, 0}, {2, 4}, 3.0f) == Vector2(2, 4));
    EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {0, 10}, 4) == Vector2(0, 4));
    EXPECT_TRUE(Vector2::Reflect({1, -1}, Vector2::up()) == Vector2(1, 1));
    // The product of two Vector2 values is taken per component: 2*4 and 3*5.
    EXPECT_TRUE(Vector2(2, 3) * Vector2(4, 5) == Vector2(8, 15));

    Vector2 velocity;
    float scalarVelocity = 0.0f;
    const Vector2 out = Vector2::SmoothDamp({0, 0}, {10, 0}, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_TRUE(NearRel(Mathf::SmoothDamp(0.0f, 10.0f, scalarVelocity, 1.0f, Mathf::Infinity, 0.1f), out.x));
    EXPECT_TRUE(NearRel(scalarVelocity, velocity.x));
}

TEST(Vector4, BasicsAndConversions) {
    // A Vector3 becomes a Vector4 with w = 0, not 1.
    const Vector4 v = Vector3(1, 2, 3);
    EXPECT_EQ(0.0f, v.w);
    EXPECT_FLOAT_EQ(30.0f, Vector4::Dot({1, 2, 3, 4}, {1, 2, 3, 4}));
    EXPECT_TRUE(Vector4::Lerp({0, 0, 0, 0}, {4, 4, 4, 4}, 0.25f) == Vector4(1, 1, 1, 1));
    // Going back simply drops w; x, y and z are not divided by 9.
    EXPECT_TRUE(Near(Vector3(1, 2, 3), static_cast<Vector3>(Vector4(1, 2, 3, 9))));
}

} // namespace
