/*
 * Fixes the conventions of Quaternion: the order of Euler turns, left-handed axes, the order of
 * products and the ranges in which angles are read back. Expected values come from literals, from
 * composing single-axis turns, or from the direction in which a rotated vector must point. Since q
 * and -q are one rotation, the comparisons mostly use the helpers that ignore the sign. Many cases
 * probe places where the maths has no unique answer, such as gimbal lock, opposite vectors, zero
 * vectors and nearly equal inputs.
 */
#include "engine/math/Quaternion.h"

#include "MathTestUtil.h"

using engine::Quaternion;
using engine::Vector3;
using mathtest::Near;
using mathtest::SameAngle;
using mathtest::SameRotation;

namespace {

TEST(Quaternion, EulerBuildsZThenXThenY) {
    // The half angles are 15, 22.5 and 30 degrees. The w term is cos15 * cos22.5 * cos30 + sin15 *
    // sin22.5 * sin30 = 0.77284 + 0.04952 = 0.82236.
    EXPECT_TRUE(Near(Quaternion(0.391904f, 0.200562f, 0.360423f, 0.822363f), Quaternion::Euler(30, 45, 60)));
    // The same as composing single-axis turns about world axes, Z applied first.
    const Quaternion composed = Quaternion::AngleAxis(45, Vector3::up()) *
                                Quaternion::AngleAxis(30, Vector3::right()) *
                                Quaternion::AngleAxis(60, Vector3::forward());
    EXPECT_TRUE(SameRotation(composed, Quaternion::Euler(30, 45, 60)));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(Vector3(30, 45, 60)), composed));
}

TEST(Quaternion, RotatesAxesLeftHanded) {
    struct Case {
        Vector3 euler, in, out;
    };
    // In the first row the roll about Z leaves forward alone, so the result depends on pitch and
    // yaw: x and z are cos30 * sin45 = 0.612372, and y is -sin30 = -0.5.
    const Case cases[] = {
        {{30, 45, 60}, Vector3::forward(), {0.612372f, -0.5f, 0.612372f}},
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()}, // positive pitch looks down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 90, 0}, Vector3::right(), Vector3::back()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.out, Quaternion::Euler(c.euler) * c.in))
            << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
}

TEST(Quaternion, ProductAppliesRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    // Pitch first sends forward to down, which yaw leaves alone; yaw first sends it to right.
    EXPECT_TRUE(Near(Vector3::down(), (yaw * pitch) * Vector3::forward()));
    // Right is the axis that pitch turns about, so the second turn leaves it in place.
    EXPECT_TRUE(Near(Vector3::right(), (pitch * yaw) * Vector3::forward()));
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(SameRotation(Quaternion::identity(), q * Quaternion::Inverse(q)));
}

TEST(Quaternion, EulerReadBackWrapsPositive) {
    struct Case {
        Vector3 in, out;
    };
    // Pitch is read back within 90 degrees of level, so 100 becomes 80 with yaw and roll turned by
    // 180. A tiny negative angle such as -0.001 stays as it is, while -0.01 wraps to 359.99.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{100, 0, 0}, {80, 180, 180}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{10, 200, -30}, {10, 200, 330}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{-0.001f, 0, 0}, {-0.001f, 0, 0}},
        {{0, -0.01f, 0}, {0, 359.99f, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // This comparison is deliberately not modulo 360: reading -30 back as -30 instead of
            // 330 has to fail.
            EXPECT_NEAR(c.out[i], e[i], mathtest::kDeg)
                << "in (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") axis " << i;
        }
    }
}

TEST(Quaternion, GimbalLockPutsTheTurnInY) {
    // At X = +90 only Y - Z matters, at X = -90 only Y + Z.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(90, 30, 0), Quaternion::Euler(90, 0, -30)));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(-90, 30, 0), Quaternion::Euler(-90, 0, 30)));

    struct Case {
        Vector3 in;
        float x, y;
    };
    // The second case gives 50 - 20 = 30. At X = -90 the pitch reads 270 and the sums are 20 + 10
    // = 30 and 0 - 40 = -40, which reads as 320.
    const Case cases[] = {
        {{90, 0, -30}, 90, 30}, {{90, 50, 20}, 90, 30}, {{-90, 20, 10}, 270, 30}, {{-90, 0, -40}, 270, 320}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.eulerAngles();
        EXPECT_NEAR(c.x, e.x, mathtest::kDeg);
        // A float quaternion built at exactly 90 sits up to ~0.03 degrees off it.
        EXPECT_TRUE(SameAngle(c.y, e.y, 0.1f)) << e.y;
        // The split between Y and Z is arbitrary here, so Z is set to exactly 0 and Y takes the
        // whole turn.
        EXPECT_EQ(0.0f, e.z);
        // The looser tolerance allows for the pitch reading as exactly vertical although the
        // stored quaternion is slightly off it.
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(e), 1e-3f));
    }
}

TEST(Quaternion, EulerRoundTripOverGrid) {
    // The pitches stop just short of 90 degrees and the turns include negative, half-turn and
    // nearly full values. Together they make 11 * 10 * 10 = 1100 orientations.
    const float pitches[] = {-89.9f, -85, -60, -30, -5, 0, 5, 30, 60, 85, 89.9f};
    const float turns[] = {-170, -90, -45, 0, 10, 90, 135, 180, 270, 359};
    for (const float px : pitches) {
        for (const float py : turns) {
            for (const float pz : turns) {
                const Quaternion q = Quaternion::Euler(px, py, pz);
                const Vector3 e = q.eulerAngles();
                EXPECT_TRUE(SameRotation(q, Quaternion::Euler(e))) << px << " " << py << " " << pz;
                // Downward pitch reads as 0 to 90 and upward pitch as 270 to 360, so nothing may
                // fall in between.
                EXPECT_TRUE(e.x <= 90.0f + mathtest::kDeg || e.x >= 270.0f - mathtest::kDeg) << e.x;
                for (int i = 0; i < 3; ++i) {
                    // The lower bound sits a little under zero because tiny negative angles are
                    // not wrapped, as the -0.001 case in the read-back test shows.
                    EXPECT_GE(e[i], -0.0058f);
                    EXPECT_LT(e[i], 360.0f);
                }
                // Away from the poles the decomposition is unique, so components come back.
                if (std::fabs(px) <= 60.0f) {
                    // The inputs include negative turns while the output is wrapped: -170 comes
                    // back as 190, so the comparison must be modulo 360.
                    EXPECT_TRUE(SameAngle(px, e.x));
                    EXPECT_TRUE(SameAngle(py, e.y));
                    EXPECT_TRUE(SameAngle(pz, e.z));
                }
            }
        }
    }
}

TEST(Quaternion, SetEulerAnglesMatchesEuler) {
    Quaternion q;
    q.SetEulerAngles({15, 25, 35});
    EXPECT_TRUE(Near(Quaternion::Euler(15, 25, 35), q));
}

TEST(Quaternion, AngleTakesShortestArcAndHasDeadZone) {
    // A yaw of 270 is 90 the other way round, and the smaller angle is the one reported.
    EXPECT_NEAR(90.0f, Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)),
                mathtest::kDeg);
    EXPECT_NEAR(30.0f, Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 40, 0)),
                mathtest::kDeg);
    // The cosine of half of 0.01 degrees is about 1 - 3.8e-9, which a float cannot tell from 1.
    // Angle therefore gives exactly 0, and code that waits for small turns must not count on
    // seeing them here.
    EXPECT_EQ(0.0f, Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0.01f, 0)));
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(0.0f, Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)));
}

TEST(Quaternion, EqualityMeansSameRotation) {
    const Quaternion q = Quaternion::Euler(20, 40, 60);
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    // Equality has a tolerance: 0.05 degrees of roll passes and a full degree does not. It is
    // therefore not transitive, and a run of equal neighbours can end in unequal rotations.
    EXPECT_TRUE(q == Quaternion::Euler(20, 40, 60.05f));
    EXPECT_FALSE(q == Quaternion::Euler(20, 40, 61));
    EXPECT_TRUE(q != Quaternion::Euler(20, 40, 61));
}

TEST(Quaternion, SlerpFollowsShortArcAndClamps) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // Half of a 90 degree turn is 45, stored as its half angle: sin22.5 = 0.382683 and cos22.5 =
    // 0.923880.
    EXPECT_TRUE(Near(Quaternion(0, 0.382683f, 0, 0.923880f), Quaternion::Slerp(a, b, 0.5f)));
    EXPECT_TRUE(Near(b, Quaternion::Slerp(a, b, 1.5f)));
    EXPECT_TRUE(Near(a, Quaternion::Slerp(a, b, -1.0f)));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 135, 0), Quaternion::SlerpUnclamped(a, b, 1.5f)));
    // 270 about Y is reached the short way: half way is -45, not 135.
    EXPECT_TRUE(
        SameRotation(Quaternion::Euler(0, -45, 0), Quaternion::Slerp(a, Quaternion::Euler(0, 270, 0), 0.5f)));
    // Nearly identical inputs take the lerp path and still give a unit result.
    const Quaternion tiny = Quaternion::Slerp(a, Quaternion::Euler(0, 0.001f, 0), 0.5f);
    // The dot product of a quaternion with itself is its squared length. The slerp weights divide
    // by the sine of the angle, which vanishes for such close inputs.
    EXPECT_NEAR(1.0f, Quaternion::Dot(tiny, tiny), 1e-6f);

    // At the midpoint a normalised lerp matches slerp by symmetry. At other values of t, such as
    // 0.25, the angles would differ, so this comparison must stay at 0.5.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Lerp(a, b, 0.5f)));
    EXPECT_TRUE(SameRotation(b, Quaternion::Lerp(a, b, 2.0f)));
    EXPECT_TRUE(
        SameRotation(Quaternion::Euler(0, -45, 0), Quaternion::Lerp(a, Quaternion::Euler(0, 270, 0), 0.5f)));
}

TEST(Quaternion, RotateTowardsStepsByDegrees) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Near(Quaternion::Euler(0, 30, 0), Quaternion::RotateTowards(a, b, 30)));
    // The step of 200 is larger than the 90 degrees available, so it stops at b instead of
    // overshooting.
    EXPECT_TRUE(Near(b, Quaternion::RotateTowards(a, b, 200)));
    // A negative step turns away from the target, the same convention as MoveTowards.
    EXPECT_TRUE(Near(Quaternion::Euler(0, -30, 0), Quaternion::RotateTowards(a, b, -30)));
    // Already there: returns the target itself.
    const Quaternion same = Quaternion::RotateTowards(b, b, 10);
    // Exact comparison, since an interpolated result could differ in the last bits.
    EXPECT_EQ(b.y, same.y);
    EXPECT_EQ(b.w, same.w);
}

TEST(Quaternion, LookRotation) {
    // The direction need not have unit length, so {1, 0, 0} and {5, 0, 0} give the same yaw. A
    // zero direction gives the identity instead of a division by zero.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0), Quaternion::LookRotation({1, 0, 0})));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0), Quaternion::LookRotation({5, 0, 0})));
    EXPECT_TRUE(Near(Quaternion::identity(), Quaternion::LookRotation({0, 0, 0})));
    // Colinear or zero up falls back to the from-to rotation of +Z.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0), Quaternion::LookRotation({0, -1, 0})));
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward(), Vector3::up()),
                     Quaternion::LookRotation({0, 3, 0})));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0), Quaternion::LookRotation({1, 0, 0}, Vector3::zero())));

    // General case: forward maps to the direction and up stays in the forward/up plane.
    const Vector3 dir = Vector3(1, 2, 3).normalized();
    // This up vector is neither unit length nor perpendicular to dir, so the rotation can honour
    // it only approximately.
    const Vector3 up = Vector3(0, 1, 0.2f);
    const Quaternion q = Quaternion::LookRotation(dir, up);
    EXPECT_TRUE(Near(dir, q * Vector3::forward()));
    // If right is perpendicular to the given up, then up lies in the plane of the rotated forward
    // and up axes.
    EXPECT_NEAR(0.0f, Vector3::Dot(q * Vector3::right(), up), 1e-5f);
    // The check above also holds when the result is upside down; a positive dot product rules that
    // out.
    EXPECT_GT(Vector3::Dot(q * Vector3::up(), up), 0.0f);
    // Upside-down up vector rolls the result by 180.
    EXPECT_TRUE(
        Near(Vector3::down(), Quaternion::LookRotation(Vector3::forward(), Vector3::down()) * Vector3::up()));
}

TEST(Quaternion, FromToRotation) {
    const Quaternion q = Quaternion::FromToRotation(Vector3::up(), {1, 0, 0});
    // Going from up to right is clockwise about +Z, which is -90 about forward or +90 about back,
    // and reads as 270 in Euler angles.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::back()), q));
    EXPECT_TRUE(Near(Vector3(0, 0, 270), q.eulerAngles(), 1e-5f));
    EXPECT_TRUE(Near(Quaternion::identity(), Quaternion::FromToRotation(Vector3::up(), {0, 7, 0})));
    // A zero vector has no direction to rotate from, so the identity comes back.
    EXPECT_TRUE(Near(Quaternion::identity(), Quaternion::FromToRotation(Vector3::zero(), Vector3::up())));

    // Arbitrary and opposite pairs: from must land on to, by the angle between them.
    const Vector3 pairs[][2] = {{{1, 2, 3}, {-2, 0.5f, 1}},
                                {Vector3::up(), Vector3::down()},
                                {Vector3::forward(), Vector3::back()},
                                {Vector3::right(), Vector3::left()},
                                {{1, 1, 0}, {-1, -1, 0}},
                                {{0.3f, -0.2f, 0.9f}, {-0.3f, 0.2f, -0.9f}}};
    // Opposite vectors have a zero cross product and many valid axes for the half turn. The loop
    // therefore checks where the vector lands and how large the angle is, not which axis was
    // picked.
    for (const auto& p : pairs) {
        const Quaternion r = Quaternion::FromToRotation(p[0], p[1]);
        EXPECT_TRUE(Near(p[1].normalized(), r * p[0].normalized()));
        EXPECT_NEAR(Vector3::Angle(p[0], p[1]), Quaternion::Angle(Quaternion::identity(), r), 1e-3f);
    }
}

TEST(Quaternion, AngleAxisRoundTrip) {
    const Quaternion q = Quaternion::AngleAxis(70, {0, 2, 0});
    EXPECT_TRUE(Near(Quaternion::Euler(0, 70, 0), q));
    float angle = 0;
    Vector3 axis;
    // The axis is normalised on the way in, so it returns as a unit vector and not as the (1, -2,
    // 0.5) that was passed.
    Quaternion::AngleAxis(123, Vector3(1, -2, 0.5f)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(123.0f, angle, 1e-3f);
    EXPECT_TRUE(Near(Vector3(1, -2, 0.5f).normalized(), axis));
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(0.0f, angle);
    // The identity turns about no axis in particular; right is reported so that callers still get
    // a unit vector.
    EXPECT_TRUE(Near(Vector3::right(), axis));
    EXPECT_TRUE(Near(Quaternion::identity(), Quaternion::AngleAxis(45, Vector3::zero())));
}

TEST(Quaternion, NormalizeGuardsZero) {
    // A zero quaternion has no length to divide by, so normalising gives the identity rather than
    // NaN.
    EXPECT_TRUE(Near(Quaternion::identity(), Quaternion::Normalize(Quaternion(0, 0, 0, 0))));
    // The length is sqrt(9 + 16) = 5, so 3 and 4 become 0.6 and 0.8.
    EXPECT_TRUE(Near(Quaternion(0, 0.6f, 0, 0.8f), Quaternion(0, 3, 0, 4).normalized()));
    EXPECT_TRUE(Near(Quaternion::identity(), Quaternion()));
}

} // namespace
