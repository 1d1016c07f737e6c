/*
 * Checks the manager's tween builders for punches, rotations, vectors, colours, single components,
 * clamped and virtual floats. The fixture's getters and setters work on its own vector and
 * quaternion, so a test sets the member, creates a tween, moves time with Step or Goto and reads
 * the member back. Punch and Euler rotation cases are rows fed to parameterised tests. Many
 * expected numbers are plain fractions of the distance because the tween is set to linear ease.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

void ExpectVec(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The lambdas capture the fixture, not a copy of the member, so a getter sees whatever the test
// wrote last.
class Shortcuts : public TweenFixture {
protected:
    TweenGetter<Vector3> GetV() {
        return [this] { return v; };
    }
    TweenSetter<Vector3> SetV() {
        return [this](Vector3 x) { v = x; };
    }
    TweenGetter<Quaternion> GetQ() {
        return [this] { return q; };
    }
    TweenSetter<Quaternion> SetQ() {
        return [this](Quaternion x) { q = x; };
    }
    Vector3 v;
    Quaternion q;
};

// The two vectors run in parallel: at segmentEnds[i] seconds the value should be start +
// waypoints[i]. The last waypoint is zero, since a punch ends where it began.
struct PunchRow {
    const char* name;
    Vector3 punch;
    float duration;
    int vibrato;
    // Scales the backward swings: 1 keeps them whole, 0.5 halves them, 0 removes them.
    float elasticity;
    std::vector<float> segmentEnds; // cumulative
    std::vector<Vector3> waypoints; // offsets from the start
};

void PrintTo(const PunchRow& r, std::ostream* os) {
    *os << r.name;
}

class PunchWaypoints : public Shortcuts, public ::testing::WithParamInterface<PunchRow> {};

TEST_P(PunchWaypoints, ValueRunsThroughTheWaypointChain) {
    const PunchRow& r = GetParam();
    const Vector3 start{1.0f, 2.0f, 3.0f};
    v = start;
    Tween t =
        manager.Punch(GetV(), SetV(), r.punch, r.duration, r.vibrato, r.elasticity).SetEase(Ease::Linear);
    // An ASSERT, because the loop indexes both vectors with one counter and must not run if the
    // sizes differ.
    ASSERT_EQ(r.segmentEnds.size(), r.waypoints.size());
    // Segments are eased OutQuad whatever was set before start-up: halfway through the first
    // one the value is 3/4 of the way to the punch.
    t.Goto(r.segmentEnds[0] * 0.5f);
    ExpectVec(v, start + r.waypoints[0] * 0.75f);
    for (std::size_t i = 0; i < r.waypoints.size(); ++i) {
        t.Goto(r.segmentEnds[i]);
        ExpectVec(v, start + r.waypoints[i]);
    }
    EXPECT_FALSE(t.IsActive()); // the last Goto reached the end
}

// About 0.1333, two thirds of 0.2: the second swing has lost one of three equal shares of the
// punch length 0.34641, and the rest is spread over the axes again.
constexpr float kThird = 0.2f * (0.34641016f - 0.11547005f) / 0.34641016f; // |p| - |p|/3, per axis

// Vibrato times duration gives the segment count: 10 * 0.3 = 3, 10 * 1 = 10, 10 * 0.5 = 5. Segment
// lengths grow as 1, 2, 3 and so on, so ten segments end at triangular numbers over 55. Each swing
// loses one share of the length and flips sign, and backward ones are also multiplied by
// elasticity: in HalfElastic the second waypoint is -0.9 * 0.5 = -0.45 and the third 0.8. The last
// is zero whatever share is left.
INSTANTIATE_TEST_SUITE_P(
    Punch, PunchWaypoints,
    ::testing::Values(PunchRow{"ScaleSmall",
                               {0.2f, 0.2f, 0.2f},
                               0.3f,
                               10,
                               1.0f,
                               {0.05f, 0.15f, 0.3f},
                               {{0.2f, 0.2f, 0.2f}, {-kThird, -kThird, -kThird}, {0, 0, 0}}},
                      PunchRow{"HalfElastic",
                               {1, 0, 0},
                               1.0f,
                               10,
                               0.5f,
                               {1 / 55.f, 3 / 55.f, 6 / 55.f, 10 / 55.f, 15 / 55.f, 21 / 55.f, 28 / 55.f,
                                36 / 55.f, 45 / 55.f, 1.0f},
                               {{1, 0, 0},
                                {-0.45f, 0, 0},
                                {0.8f, 0, 0},
                                {-0.35f, 0, 0},
                                {0.6f, 0, 0},
                                {-0.25f, 0, 0},
                                {0.4f, 0, 0},
                                {-0.15f, 0, 0},
                                {0.2f, 0, 0},
                                {0, 0, 0}}},
                      PunchRow{"HalfSecond",
                               {0, 1, 0},
                               0.5f,
                               10,
                               1.0f,
                               {0.5f / 15, 1.5f / 15, 3.0f / 15, 5.0f / 15, 0.5f},
                               {{0, 1, 0}, {0, -0.8f, 0}, {0, 0.6f, 0}, {0, -0.4f, 0}, {0, 0, 0}}}),
    [](const ::testing::TestParamInfo<PunchRow>& info) { return std::string(info.param.name); });

TEST_F(Shortcuts, PunchWithZeroDurationGivesNoTween) {
    EXPECT_FALSE(manager.Punch(GetV(), SetV(), {1, 1, 1}, 0.0f).IsActive());
    EXPECT_EQ(manager.TotalActive(), 0);
}

// Elasticity 0 shrinks the backward waypoints to the start itself, so x never goes negative.
// Samples lie 0.01 s apart, closer than the shortest segment of 1/55 s.
TEST_F(Shortcuts, PunchZeroElasticityOnlySwingsOnOneSide) {
    v = Vector3::zero();
    Tween t = manager.Punch(GetV(), SetV(), {1, 0, 0}, 1.0f, 10, 0.0f);
    float minX = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        t.Goto(static_cast<float>(i) / 100.0f);
        minX = std::min(minX, v.x);
    }
    EXPECT_GE(minX, -1e-5f);
    ExpectVec(v, Vector3::zero());
}

struct RotateRow {
    const char* name;
    Vector3 start;
    Vector3 end;
    RotateMode mode;
    Vector3 atQuarter; // Euler angles a quarter of the way (linear)
};

void PrintTo(const RotateRow& r, std::ostream* os) {
    *os << r.name;
}

class RotateEuler : public Shortcuts, public ::testing::WithParamInterface<RotateRow> {};

TEST_P(RotateEuler, TakesThePerAxisWay) {
    const RotateRow& r = GetParam();
    q = Quaternion::Euler(r.start);
    Tween t = manager.Rotate(GetQ(), SetQ(), r.end, 1.0f, r.mode).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_TRUE(q == Quaternion::Euler(r.atQuarter)) << r.name;
    t.Complete();
    EXPECT_TRUE(q == Quaternion::Euler(r.end)) << r.name;
}

// Fast takes the short way on each axis: 350 to 10 is +20, a quarter of that is 5, hence 355. An
// end of 370 counts as 10, so its quarter is 2.5. FastBeyond360 keeps the raw difference, so 720
// gives 180 where Fast would find nothing to travel.
INSTANTIATE_TEST_SUITE_P(
    Rotate, RotateEuler,
    ::testing::Values(
        RotateRow{"WrapsForward", {0, 350, 0}, {0, 10, 0}, RotateMode::Fast, {0, 355, 0}},
        RotateRow{"WrapsBackward", {0, 10, 0}, {0, 350, 0}, RotateMode::Fast, {0, 5, 0}},
        // Each axis on its own: Y goes +20 through 360, Z goes -80 rather than +280.
        RotateRow{"EachAxisOnItsOwn", {0, 350, 20}, {0, 10, 300}, RotateMode::Fast, {0, 355, 0}},
        RotateRow{"EndReducedModulo360", {0, 0, 0}, {0, 370, 0}, RotateMode::Fast, {0, 2.5f, 0}},
        RotateRow{"NegativeEndKeepsItsSign", {0, 0, 0}, {0, -90, 0}, RotateMode::Fast, {0, -22.5f, 0}},
        RotateRow{
            "BeyondSpinsTheRawDifference", {0, 0, 0}, {0, 720, 0}, RotateMode::FastBeyond360, {0, 180, 0}}),
    [](const ::testing::TestParamInfo<RotateRow>& info) { return std::string(info.param.name); });

// Stopping at 0.6 s is deliberate: eased progress has already passed 1, and without the clamp the
// slerp would turn beyond 90 degrees.
TEST_F(Shortcuts, QuaternionToSlerpsWithProgressClamped) {
    q = Quaternion::identity();
    const Quaternion end = Quaternion::Euler(0, 90, 0);
    manager.To<Quaternion>(GetQ(), SetQ(), end, 1.0f).SetEase(Ease::OutBack);
    Step(0.6f); // OutBack is above 1 here; the rotation does not overshoot
    EXPECT_TRUE(q == end);
}

TEST_F(Shortcuts, VectorAndColourTweens) {
    v = {1, 1, 1};
    manager.To<Vector3>(GetV(), SetV(), Vector3{3, -1, 1}, 1.0f).SetEase(Ease::Linear);
    Vector2 p{0, 0};
    manager.To<Vector2>([&] { return p; }, [&](Vector2 x) { p = x; }, Vector2{4, 2}, 1.0f)
        .SetEase(Ease::Linear);
    Color c{0, 0, 0, 1};
    manager.To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0, 0}, 1.0f)
        .SetEase(Ease::Linear);
    Step(0.5f);
    ExpectVec(v, {2, 0, 1});
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    EXPECT_NEAR(c.g, 0.25f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
}

// The setter takes a whole colour, so each step reads the current one, replaces alpha and writes
// it back. Alpha runs from 0.8 to 0, giving 0.4 at half time; a start captured at creation would
// give 0.5.
TEST_F(Shortcuts, AlphaFadeWritesOnlyAlphaAndReadsTheRestLive) {
    Color c{1, 0, 0, 1};
    Tween t =
        manager.ToAlpha<Color>([&] { return c; }, [&](Color x) { c = x; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    c.a = 0.8f; // alpha captured at start-up, not creation
    Step(0.5f);
    EXPECT_NEAR(c.a, 0.4f, 1e-5f);
    c.r = 0.2f; // someone retints mid-fade
    Step(0.25f);
    EXPECT_NEAR(c.r, 0.2f, 1e-6f);
    EXPECT_NEAR(c.a, 0.2f, 1e-5f);
    EXPECT_TRUE(t.IsActive());
}

// Y runs from 2 to 6, so at 0.75 s it is 2 + 4 * 0.75 = 5.
TEST_F(Shortcuts, AxisTweenWritesOneComponent) {
    v = {1, 2, 3};
    manager.ToAxis<Vector3>(GetV(), SetV(), TweenAxis::Y, 6.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    v.x = 9.0f; // other axes are read live
    Step(0.25f);
    ExpectVec(v, {9, 5, 3});
    // A Vector2 has no Z to write, so the request yields an inactive handle.
    EXPECT_FALSE(
        manager.ToAxis<Vector2>([] { return Vector2{}; }, [](Vector2) {}, TweenAxis::Z, 1, 1).IsActive());
}

TEST_F(Shortcuts, ClampedTweenClampsTheEndAtCreation) {
    manager.ToClamped01([this] { return value; }, [this](float x) { value = x; }, 1.7f, 1.0f);
    Step(1.0f);
    EXPECT_EQ(value, 1.0f);
}

// There is no target to read or write; the callback is the sole way out for the value, and it runs
// once per update.
TEST_F(Shortcuts, VirtualFloatDeliversThroughOnUpdate) {
    std::vector<float> seen;
    Tween t =
        manager.VirtualFloat(10.0f, 20.0f, 1.0f, [&](float x) { seen.push_back(x); }).SetEase(Ease::Linear);
    EXPECT_TRUE(seen.empty()); // not at creation
    Step(0.25f);
    t.Complete(); // the forced step delivers the end value
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 12.5f, 1e-5f);
    EXPECT_EQ(seen[1], 20.0f);
    Tween k = manager.VirtualFloat(0.0f, 1.0f, 1.0f, [&](float x) { seen.push_back(x); });
    k.Kill();
    EXPECT_EQ(seen.size(), 2u); // nothing on Kill
}

// The value callback occupies the tween's single OnUpdate slot, so a later OnUpdate takes its
// place and the value goes undelivered.
TEST_F(Shortcuts, OnUpdateReplacesTheVirtualCallback) {
    int virtualCalls = 0;
    int updateCalls = 0;
    manager.VirtualFloat(0.0f, 1.0f, 1.0f, [&](float) { ++virtualCalls; }).OnUpdate([&] { ++updateCalls; });
    Step(0.5f);
    EXPECT_EQ(virtualCalls, 0);
    EXPECT_EQ(updateCalls, 1);
}

} // namespace
} // namespace engine::test
