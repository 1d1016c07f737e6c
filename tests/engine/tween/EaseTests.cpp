/*
 * Checks EvaluateEase in two ways: a parameterized table compares curves with known values at the
 * quarter points, and separate tests cover properties a table can miss, such as peaks, exact ends,
 * symmetry and odd durations. The arguments are the curve, the elapsed time and the duration, then
 * an optional amplitude and period. Most calls use a duration of 1, so the time is also the
 * fraction of the curve.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

struct EaseRow {
    const char* name;
    Ease ease;
    float amplitude;
    float period;
    float at25, at50, at75;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EaseRow. Failures then show the row's name instead of raw bytes.
void PrintTo(const EaseRow& r, std::ostream* os) {
    *os << r.name;
}

class EaseTable : public ::testing::TestWithParam<EaseRow> {};

TEST_P(EaseTable, MatchesReferenceValues) {
    const EaseRow& r = GetParam();
    // The table holds six decimals, so the tolerance leaves little beyond rounding.
    EXPECT_NEAR(EvaluateEase(r.ease, 0.25f, 1.0f, r.amplitude, r.period), r.at25, 2e-6f);
    EXPECT_NEAR(EvaluateEase(r.ease, 0.5f, 1.0f, r.amplitude, r.period), r.at50, 2e-6f);
    EXPECT_NEAR(EvaluateEase(r.ease, 0.75f, 1.0f, r.amplitude, r.period), r.at75, 2e-6f);
    // Every curve starts at 0 and ends at 1.
    EXPECT_NEAR(EvaluateEase(r.ease, 0.0f, 1.0f, r.amplitude, r.period), 0.0f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(r.ease, 1.0f, 1.0f, r.amplitude, r.period), 1.0f, 1e-6f);
}

constexpr float kS = kDefaultOvershoot;

// The quadratic rows show how values are derived: InQuad at 0.25 is 0.25² = 0.0625, OutQuad is 1 -
// 0.75² = 0.4375, and InOutQuad is 2 * 0.0625 = 0.125. A row's name becomes part of the test name,
// so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseTable,
    ::testing::Values(
        EaseRow{"Linear", Ease::Linear, kS, 0, 0.25f, 0.5f, 0.75f},
        EaseRow{"InSine", Ease::InSine, kS, 0, 0.076120f, 0.292893f, 0.617317f},
        EaseRow{"OutSine", Ease::OutSine, kS, 0, 0.382683f, 0.707107f, 0.923880f},
        EaseRow{"InOutSine", Ease::InOutSine, kS, 0, 0.146447f, 0.5f, 0.853553f},
        EaseRow{"InQuad", Ease::InQuad, kS, 0, 0.0625f, 0.25f, 0.5625f},
        EaseRow{"OutQuad", Ease::OutQuad, kS, 0, 0.4375f, 0.75f, 0.9375f},
        EaseRow{"InOutQuad", Ease::InOutQuad, kS, 0, 0.125f, 0.5f, 0.875f},
        EaseRow{"OutCubic", Ease::OutCubic, kS, 0, 0.578125f, 0.875f, 0.984375f},
        EaseRow{"InOutCubic", Ease::InOutCubic, kS, 0, 0.0625f, 0.5f, 0.9375f},
        EaseRow{"OutQuart", Ease::OutQuart, kS, 0, 0.683594f, 0.9375f, 0.996094f},
        EaseRow{"InOutQuart", Ease::InOutQuart, kS, 0, 0.03125f, 0.5f, 0.96875f},
        EaseRow{"OutQuint", Ease::OutQuint, kS, 0, 0.762695f, 0.96875f, 0.999023f},
        EaseRow{"InExpo", Ease::InExpo, kS, 0, 0.005524f, 0.03125f, 0.176777f},
        EaseRow{"OutExpo", Ease::OutExpo, kS, 0, 0.823223f, 0.96875f, 0.994476f},
        EaseRow{"InOutExpo", Ease::InOutExpo, kS, 0, 0.015625f, 0.5f, 0.984375f},
        EaseRow{"OutCirc", Ease::OutCirc, kS, 0, 0.661438f, 0.866025f, 0.968246f},
        EaseRow{"InBack", Ease::InBack, kS, 0, -0.064137f, -0.087698f, 0.182590f},
        EaseRow{"OutBack", Ease::OutBack, kS, 0, 0.817410f, 1.087697f, 1.064137f},
        EaseRow{"InOutBack", Ease::InOutBack, kS, 0, -0.099682f, 0.5f, 1.099682f},
        EaseRow{"OutElasticDefaults", Ease::OutElastic, kS, 0, 0.700844f, 0.978366f, 1.005524f},
        EaseRow{"OutElasticPenner", Ease::OutElastic, 1.0f, 0.3f, 0.911612f, 1.015625f, 1.005524f},
        EaseRow{"InElasticDefaults", Ease::InElastic, kS, 0, -0.005524f, -0.052884f, -0.122379f},
        EaseRow{"OutBounce", Ease::OutBounce, kS, 0, 0.472656f, 0.765625f, 0.972656f}),
    [](const ::testing::TestParamInfo<EaseRow>& info) { return std::string(info.param.name); });

TEST(Ease, OutBackPeaksJustAboveOneTenth) {
    float peak = 0.0f;
    float peakU = 0.0f;
    // Scans both ends in steps of 0.0001, far finer than the 0.01 allowed for the peak's position.
    for (int i = 0; i <= 10000; ++i) {
        const float u = static_cast<float>(i) / 10000.0f;
        const float v = EvaluateEase(Ease::OutBack, u, 1.0f);
        if (v > peak) {
            peak = v;
            peakU = u;
        }
    }
    EXPECT_NEAR(peak, 1.100004f, 1e-5f);
    EXPECT_NEAR(peakU, 0.58f, 0.01f);
}

TEST(Ease, OutElasticDefaultAmplitudeIsTheLibraryOne) {
    // The usual elastic envelope at 0.1 is 2^-1 = 0.5, so an amplitude of 1 could not rise above
    // 1.5. Reaching 1.846 takes the larger default.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.1f, 1.0f), 1.846140f, 2e-5f);
}

TEST(Ease, ElasticPeriodScalesWithDuration) {
    // Default period is a fraction of the duration, so the curve shape does not change with it.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, 2.0f), EvaluateEase(Ease::OutElastic, 0.25f, 1.0f),
                1e-5f);
}

TEST(Ease, ExpoEndsAreExact) {
    // The plain formula 2^(10(u - 1)) gives about 0.000977 at 0, so exact equality needs the ends
    // handled apart.
    EXPECT_EQ(EvaluateEase(Ease::InExpo, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(Ease::OutExpo, 1.0f, 1.0f), 1.0f);
    // Just before the end the curve is still 2^-10 short of 1; only the end itself snaps.
    EXPECT_NEAR(EvaluateEase(Ease::OutExpo, 0.9999f, 1.0f), 0.999023f, 1e-5f);
}

// With no positive duration the tween counts as finished, even at time 0, where a division would
// give 0/0.
TEST(Ease, ZeroDurationIsAtTheEnd) {
    EXPECT_EQ(EvaluateEase(Ease::InQuad, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(EvaluateEase(Ease::OutElastic, 0.0f, -1.0f), 1.0f);
}

// Point symmetry about the middle means f(u) + f(1 - u) = 1. InOutQuad at 0.3 gives 0.18 and at
// 0.7 gives 0.82. This also reaches the InOutQuint, InOutCirc and InOutBounce curves, which have
// no row in the table.
TEST(Ease, InOutFamiliesAreSymmetric) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce}) {
        for (float u : {0.1f, 0.3f, 0.45f}) {
            EXPECT_NEAR(EvaluateEase(e, u, 1.0f) + EvaluateEase(e, 1.0f - u, 1.0f), 1.0f, 1e-4f)
                << static_cast<int>(e) << " at " << u;
        }
    }
}

} // namespace
} // namespace engine
