/*
 * Pins down the scalar helpers in Mathf: interpolation, clamping, rounding, integer conversion,
 * angle wrapping and the SmoothDamp spring. The simpler helpers are checked with literal inputs
 * and results, chosen around ties, limits, NaN and wrap points. SmoothDamp gets a table of single
 * steps, then a multi-step run in which position and velocity feed back into the next call, then
 * its degenerate inputs. The angle version is checked against the plain one on an unwrapped
 * target.
 */
#include "engine/math/Mathf.h"

#include "MathTestUtil.h"

#include <limits>

using engine::Mathf;
using mathtest::NearRel;

namespace {

TEST(Mathf, LerpClampsAndUnclampedExtrapolates) {
    // A t of 1.5 is clamped to 1 and gives 10; the unclamped form below carries on to 0 + 10 * 1.5
    // = 15.
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // (9 - 2) / (4 - 2) is 3.5, which is clamped to 1.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal bounds give 0 instead of dividing 0 by 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(Mathf, ClampNeverSwapsBounds) {
    // With min > max the min test wins first, then the max test: the engine's order.
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 10.0f);
    // 20 is not below the min of 10, but it is above the max of 0, so 0 comes back.
    EXPECT_FLOAT_EQ(Mathf::Clamp(20.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(-3, 0, 5), 0);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.2f), 1.0f);
}

TEST(Mathf, RoundingIsHalfToEven) {
    struct Case {
        float in;
        int out;
    };
    // The values next to a half and 8388609 expose rounding done as floor(x + 0.5): 8388609.5 does
    // not fit in a float and would become 8388610.
    const Case cases[] = {
        {2.5f, 2}, {3.5f, 4},       {-2.5f, -2},     {-3.5f, -4},       {0.5f, 0},
        {1.5f, 2}, {2.4999998f, 2}, {2.5000002f, 3}, {-0.49999997f, 0}, {8388609.0f, 8388609}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        EXPECT_FLOAT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
}

TEST(Mathf, IntConversionsSaturateInsteadOfOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // 3e9 lies above the largest 32-bit int, 2147483647. Casting such a float, an infinity or a
    // NaN to int is undefined in C++, so the limits and the 0 for NaN have to be chosen before the
    // cast.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), kMax);
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), kMin);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), kMax);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // -0.0f compares equal to 0, so a comparison gives +1 where reading the sign bit would give
    // -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(Mathf, RepeatPingPongAndAngles) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    // std::fmod would keep the sign and return -10; Repeat has to land in the range from 0 up to
    // the length.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    // With length 2 the wave has a period of 4: 3 is on the way back, 4 - 3 = 1; 5 wraps to 1; -1
    // wraps to 3 and folds to 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 2.0f), 1.0f);

    struct Case {
        float a, b, delta;
    };
    // Result in (-180, 180]: exactly opposite is +180 from either side.
    const Case deltas[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180},
                           {180, 0, 180}, {720, 10, 10},  {-90, 90, 180}};
    // From 350 to 10 the raw difference is -340, and adding a full turn gives 20. From 720 to 10
    // it is -710, and two turns give 10.
    for (const Case& c : deltas) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.delta) << c.a << " -> " << c.b;
    }
    // The result is not wrapped back below 360: 350 + 20 * 0.5 = 360, and in the next line t
    // clamps to 1 and gives 370.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 50 exceeds the 20 degrees left, so the target comes back as it was passed, 10
    // and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 4.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 40.0f), 10.0f);
    // A negative step moves away from the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -4.0f), -4.0f);
}

TEST(Mathf, SmoothStepClampsAndEases) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, times the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(Mathf, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the operands: 0.5 passes at 1e6, while 1e-5 fails at 1. It shrinks
    // near zero too, where 1e-30 is already a difference.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

// One call of SmoothDamp: the inputs in argument order, then the expected position and velocity.
// The table fills it by position, so reordering fields changes the meaning of the rows.
struct SmoothDampRow {
    const char* name;
    float current, target, velocity, smoothTime, maxSpeed, dt;
    float out, outVelocity;
};

class SmoothDampTable : public ::testing::TestWithParam<SmoothDampRow> {};

TEST_P(SmoothDampTable, OneStep) {
    const SmoothDampRow& r = GetParam();
    // SmoothDamp takes the velocity by reference and overwrites it, so the const row needs a local
    // copy.
    float velocity = r.velocity;
    const float out = Mathf::SmoothDamp(r.current, r.target, velocity, r.smoothTime, r.maxSpeed, r.dt);
    EXPECT_TRUE(NearRel(r.out, out));
    EXPECT_TRUE(NearRel(r.outVelocity, velocity));
}

constexpr float kInf = Mathf::Infinity;

// In the maxSpeed row the distance of 10 is limited to maxSpeed * smoothTime = 5, so both results
// are half of those in the basic row. In overshootGuard a speed of 5 would carry 9.9 past 10, so
// the step ends on the target with zero velocity.
INSTANTIATE_TEST_SUITE_P(
    Mathf, SmoothDampTable,
    ::testing::Values(SmoothDampRow{"basic", 0, 10, 0, 1, kInf, 0.1f, 0.172634f, 3.275789f},
                      SmoothDampRow{"maxSpeed", 0, 10, 0, 1, 5, 0.1f, 0.086317f, 1.637894f},
                      SmoothDampRow{"shortSmoothTime", 0, 10, 0, 0.3f, kInf, 0.02f, 0.079571f, 7.780729f},
                      SmoothDampRow{"overshootGuard", 9.9f, 10, 5, 1, kInf, 0.1f, 10.0f, 0.0f},
                      SmoothDampRow{"downwards", 10, 0, 0, 0.5f, kInf, 1.0f / 60.0f, 9.979390f, -2.494847f},
                      // Already on target: the strict guard snaps when moving down and zeroes the
                      // velocity, but lets a positive velocity carry past.
                      SmoothDampRow{"atTargetMovingDown", 10, 10, -3, 1, kInf, 0.1f, 10.0f, 0.0f},
                      SmoothDampRow{"atTargetMovingUp", 10, 10, 3, 1, kInf, 0.1f, 10.245684f, 1.965473f}),
    [](const ::testing::TestParamInfo<SmoothDampRow>& info) { return std::string(info.param.name); });

TEST(Mathf, SmoothDampFiftyStepsIsNotArrival) {
    float current = 0.0f;
    float velocity = 0.0f;
    // Fifty steps of 0.02 add up to one smoothTime, yet only about 59% of the way is covered.
    for (int i = 0; i < 50; ++i) {
        current = Mathf::SmoothDamp(current, 10.0f, velocity, 1.0f, kInf, 0.02f);
    }
    EXPECT_NEAR(current, 5.9345f, 1e-3f);
    EXPECT_NEAR(velocity, 5.4206f, 1e-3f);
}

TEST(Mathf, SmoothDampZeroSmoothTimeIsFlooredNotDivided) {
    float velocity = 0.0f;
    const float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.0f, kInf, 0.1f);
    EXPECT_NEAR(out, 10.0f, 1e-4f);
    EXPECT_TRUE(Mathf::IsFinite(velocity));
}

TEST(Mathf, SmoothDampWithoutElapsedTimeChangesNothing) {
    // The raw formula would make the velocity 0/0 here when the guard fires.
    for (const float dt : {0.0f, -0.1f, std::numeric_limits<float>::quiet_NaN()}) {
        // NaN compares false with everything, so a plain dt <= 0 test would let it through; it has
        // to behave like a zero step.
        float velocity = 2.0f;
        EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, velocity, 1.0f, kInf, dt), 10.0f);
        EXPECT_EQ(velocity, 2.0f);
        EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 1.0f, kInf, dt), 3.0f);
        EXPECT_EQ(velocity, 2.0f);
    }
}

TEST(Mathf, SmoothDampAngleTakesTheShortWayRound) {
    float velocity = 0.0f;
    // From 350 to 10 is +20 degrees, so it moves up past 360, not down towards 10.
    const float out = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 1.0f, kInf, 0.1f);
    // The same step on an unwrapped line, 350 to 370, gives the reference for both position and
    // velocity.
    float reference = 0.0f;
    const float expected = Mathf::SmoothDamp(350.0f, 370.0f, reference, 1.0f, kInf, 0.1f);
    EXPECT_FLOAT_EQ(out, expected);
    EXPECT_GT(out, 350.0f);
    EXPECT_FLOAT_EQ(velocity, reference);
}

} // namespace
