/*
 * Checks the random generator by drawing many values from fixed seeds, so a failure repeats on the
 * next run. Range tests look at both ends: nothing may fall outside, and the ends must be reached
 * or nearly so. The last test needs a running engine, because the static facade draws from the
 * generator of the current one.
 */
#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

TEST(RandomGeneratorTest, IntRangeExcludesTheUpperBound) {
    struct Case {
        int min, max, lo, hi; // every result in [lo, hi], both ends seen
    };
    // Counts follow from hi - lo + 1: Range(-3, 3) gives six values from -3 to 2. Equal ends give
    // that one value, and Range(-2, -5) gives -4, -3 and -2, leaving out the smaller end.
    const Case cases[] = {
        {0, 3, 0, 2},     {-3, 3, -3, 2}, {5, 6, 5, 5},
        {7, 7, 7, 7},     {10, 0, 1, 10}, // min > max gives (max, min]
        {-2, -5, -4, -2},
    };
    RandomGenerator g(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = g.Range(c.min, c.max);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        EXPECT_EQ(*seen.begin(), c.lo);
        EXPECT_EQ(*seen.rbegin(), c.hi);
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1);
    }
    for (int i = 0; i < 1000; ++i) {
        // The full span does not overflow.
        int v = g.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomGeneratorTest, FloatRangeStaysInsideBothEnds) {
    const float pairs[][2] = {{0, 1}, {-5, 5}, {-0.9f, 0.1f}, {0.1f, 0.3f}, {100, 100.001f}, {5, -5}, {2, 2}};
    RandomGenerator g(99);
    for (auto& p : pairs) {
        SCOPED_TRACE(::testing::Message() << "Range(" << p[0] << ", " << p[1] << ")");
        const float lo = std::min(p[0], p[1]), hi = std::max(p[0], p[1]);
        // Starting each at the opposite end lets the first draw replace both.
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 20000; ++i) {
            float v = g.Range(p[0], p[1]);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // For -5 to 5 the lowest draw must come within 0.1 of the end; for equal ends both sides
        // are 0.
        EXPECT_LE(seenLo - lo, (hi - lo) * 0.01f); // spread over the whole range
        EXPECT_LE(hi - seenHi, (hi - lo) * 0.01f);
    }
}

// This seed's first draw is the very top of the generator's output, where value() is 1 and
// min + (max - min) * 1 rounds past max for this pair.
TEST(RandomGeneratorTest, TopDrawLandsExactlyOnTheUpperEnd) {
    constexpr uint32_t kTopSeed = 9791954u;
    EXPECT_EQ(RandomGenerator(kTopSeed).value(), 1.0f);
    EXPECT_EQ(RandomGenerator(kTopSeed).Range(-0.9f, 0.1f), 0.1f);
    EXPECT_EQ(RandomGenerator(kTopSeed).Range(0.1f, -0.9f), -0.9f);
}

TEST(RandomGeneratorTest, SeedsReplay) {
    auto draw = [](uint32_t seed) {
        RandomGenerator g(seed);
        std::vector<float> out;
        // Alternating the calls makes the replay cover the float and int paths from one state.
        for (int i = 0; i < 64; ++i)
            out.push_back(i % 2 ? g.Range(0.0f, 1.0f) : static_cast<float>(g.Range(0, 1000)));
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    EXPECT_NE(draw(0), draw(1)); // seed 0 is a working seed, not a stuck state
    const auto zero = draw(0);
    // More than 50 distinct values among 64 leaves room for chance repeats among the whole numbers
    // but not for a stuck generator.
    EXPECT_GT(std::set<float>(zero.begin(), zero.end()).size(), 50u);

    RandomGenerator g(5);
    const uint32_t first = g.NextUInt();
    g.NextUInt();
    g.InitState(5);
    EXPECT_EQ(g.NextUInt(), first);
}

TEST(RandomGeneratorTest, SphereAndCircleSamplesStayInTheirShapes) {
    RandomGenerator g(3);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_LE(g.insideUnitSphere().magnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(g.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(g.insideUnitCircle().magnitude(), 1.0f + 1e-5f);
        const float v = g.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

using RandomFacadeTest = CoreTest;

TEST_F(RandomFacadeTest, FacadeUsesTheRunningEnginesGenerator) {
    Random::InitState(77);
    RandomGenerator reference(77);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Random::Range(0, 100), reference.Range(0, 100));
    {
        // A second engine, seeded with 77, takes over the facade. The ten draws above have already
        // moved the outer generator on, so a match with a fresh reference points to the new
        // engine's own.
        Engine seeded(EngineConfig{77});
        RandomGenerator again(77);
        EXPECT_EQ(Random::Range(-50, 50), again.Range(-50, 50));
    }
}

} // namespace
} // namespace engine::test
