/*
 * Checks how a tween turns time steps into values and callbacks. A table of rows pins the value
 * and the events after each step for different eases, loop types and delays. The tests after it
 * cover zero duration, start capture, update types, time scale, integer rounding, relative and
 * reversed tweens, and callbacks that create tweens or replace themselves. Values come from the
 * fixture's float target, and event letters are taken after a step so that the next check starts
 * empty.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

// NaN cannot be confused with a real expected value. It switches a step's check from the value to
// the write count, because an unwritten target and one rewritten with the same number look alike.
constexpr float kUntouched = std::numeric_limits<float>::quiet_NaN();

// The same dt is used for each step. A loop count of -1 means endless, and values and events must
// have equal lengths, one entry per step.
struct StepRow {
    const char* name;
    Ease ease;
    int loops;
    LoopType loopType;
    float delay;
    float dt;
    std::vector<float> values;       // after each step; NaN: the setter was not called
    std::vector<std::string> events; // S start, P step complete, C complete, per step
};

void PrintTo(const StepRow& r, std::ostream* os) {
    *os << r.name;
}

class StepVectors : public TweenFixture, public ::testing::WithParamInterface<StepRow> {};

TEST_P(StepVectors, ValuesAndCallbacksPerStep) {
    const StepRow& r = GetParam();
    Tween t = Record(FloatTo(10.0f, 1.0f).SetEase(r.ease).SetLoops(r.loops, r.loopType).SetDelay(r.delay));
    ASSERT_EQ(r.values.size(), r.events.size());
    for (std::size_t i = 0; i < r.values.size(); ++i) {
        // Taken before the step, so the comparison covers this step's writes alone.
        const int writesBefore = writes;
        Step(r.dt);
        if (std::isnan(r.values[i])) {
            EXPECT_EQ(writes, writesBefore) << "step " << i + 1 << " touched the target";
        } else {
            EXPECT_NEAR(value, r.values[i], 1e-4f) << "step " << i + 1;
        }
        EXPECT_EQ(TakeEvents(), r.events[i]) << "step " << i + 1;
    }
    // Finite tweens auto-kill on completion; infinite ones never complete.
    EXPECT_EQ(t.IsActive(), r.loops == -1);
}

// OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, hence 4.375. With dt 0.4 the third step is at 1.2:
// Restart is 0.2 into the new cycle and gives 2, Yoyo is 0.2 on the way back and gives 8. Landing
// exactly on a cycle's end gives that cycle's end value, not the next one's start. The 0.5 delay
// leaves 0.8 - 0.5 = 0.3 at the second step. Incremental adds 10 per cycle. A 1.5 s step crosses
// one boundary, the next one two more, each with its own P.
INSTANTIATE_TEST_SUITE_P(
    Tweens, StepVectors,
    ::testing::Values(
        StepRow{"OutQuadDefault",
                Ease::OutQuad,
                1,
                LoopType::Restart,
                0,
                0.25f,
                {4.375f, 7.5f, 9.375f, 10.0f},
                {"S", "", "", "PCK"}},
        StepRow{"LinearRestartTwice",
                Ease::Linear,
                2,
                LoopType::Restart,
                0,
                0.4f,
                {4, 8, 2, 6, 10},
                {"S", "", "P", "", "PCK"}},
        StepRow{"LinearYoyoTwice",
                Ease::Linear,
                2,
                LoopType::Yoyo,
                0,
                0.4f,
                {4, 8, 8, 4, 0},
                {"S", "", "P", "", "PCK"}},
        StepRow{"OutQuadYoyoTwice",
                Ease::OutQuad,
                2,
                LoopType::Yoyo,
                0,
                0.25f,
                {4.375f, 7.5f, 9.375f, 10, 9.375f, 7.5f, 4.375f, 0},
                {"S", "", "", "P", "", "", "", "PCK"}},
        StepRow{"LinearRestartForever",
                Ease::Linear,
                -1,
                LoopType::Restart,
                0,
                0.5f,
                {5, 10, 5, 10, 5},
                {"S", "P", "", "P", ""}},
        StepRow{"LinearYoyoForever",
                Ease::Linear,
                -1,
                LoopType::Yoyo,
                0,
                0.5f,
                {5, 10, 5, 0, 5, 10},
                {"S", "P", "", "P", "", "P"}},
        StepRow{"LinearDelayHalf",
                Ease::Linear,
                1,
                LoopType::Restart,
                0.5f,
                0.4f,
                {kUntouched, 3, 7, 10, 10},
                {"", "S", "", "PCK", ""}},
        StepRow{"IncrementalThrice",
                Ease::Linear,
                3,
                LoopType::Incremental,
                0,
                0.5f,
                {5, 10, 15, 20, 25, 30},
                {"S", "P", "", "P", "", "PCK"}},
        StepRow{
            "SeveralCyclesInOneStep", Ease::Linear, 3, LoopType::Restart, 0, 1.5f, {5, 10}, {"SP", "PPCK"}},
        StepRow{"ZeroLoopsMeansOne", Ease::Linear, 0, LoopType::Restart, 0, 0.5f, {5, 10}, {"S", "PCK"}}),
    [](const ::testing::TestParamInfo<StepRow>& info) { return std::string(info.param.name); });

// Creation writes nothing; one step then runs the whole life of the tween, from start to kill.
TEST_F(TweenFixture, ZeroDurationJumpsToTheEndOnItsFirstStep) {
    Tween t = Record(FloatTo(10.0f, 0.0f));
    EXPECT_EQ(writes, 0);
    Step(0.1f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(TakeEvents(), "SPCK");
    EXPECT_FALSE(t.IsActive());
}

// From 4 to 10, half time is 7. A start read at creation would give 6.
TEST_F(TweenFixture, StartValueIsReadAtStartupNotAtCreation) {
    value = 2.0f;
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    value = 4.0f; // changed after creation, before the first step
    Step(0.5f);
    EXPECT_NEAR(value, 7.0f, 1e-5f);
}

// Update takes the scaled delta first and the real one second. SetUpdate(true) picks the second,
// while the normal tween gets 0 and is not even initialised.
TEST_F(TweenFixture, IndependentUpdateRunsOnRealTimeWhenTimeIsStopped) {
    float scaled = 0.0f;
    Tween independent = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Tween normal = manager.To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 10.0f, 1.0f);
    manager.Update(UpdateType::Normal, 0.0f, 0.25f); // timeScale 0: scaled delta is 0
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FALSE(normal.IsInitialized()); // a skipped step does nothing at all
    EXPECT_TRUE(independent.IsPlaying());
}

TEST_F(TweenFixture, OnlyTheMatchingUpdateTypeAdvances) {
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
    Step(0.5f);
    manager.Update(UpdateType::Fixed, 0.5f, 0.5f);
    EXPECT_EQ(writes, 0);
    manager.Update(UpdateType::Late, 0.5f, 0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
}

// Doubled time turns 0.25 s into 0.5. A scaled step of 1e-7 s is too small to count, so not even
// an update is written.
TEST_F(TweenFixture, TimeScaleMultipliesTheStepAndTinyStepsAreSkipped) {
    Tween t = Record(FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetTimeScale(2.0f));
    Step(0.25f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
    TakeEvents();
    t.SetTimeScale(1e-7f);
    Step(1.0f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
    EXPECT_EQ(TakeEvents(), "");
    t.SetTimeScale(-1.0f); // negative time does not run tweens backwards
    Step(0.25f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
}

TEST_F(TweenFixture, IntTweenRoundsHalfToEven) {
    struct Row {
        int end;
        float at;
        int expected;
    };
    for (const Row& r : {Row{10, 0.25f, 2}, Row{10, 0.75f, 8}, Row{5, 0.5f, 2}, Row{7, 0.5f, 4},
                         Row{-5, 0.5f, -2}, Row{3, 0.5f, 2}}) {
        int n = 0;
        Tween t =
            manager.To<int>([&] { return n; }, [&](int v) { n = v; }, r.end, 1.0f).SetEase(Ease::Linear);
        t.Goto(r.at);
        EXPECT_EQ(n, r.expected) << r.end << " at " << r.at;
        t.Kill();
    }
}

// Relative adds the 2 to the start, 3 + 2 = 5. From swaps the ends, so the tween runs from 10 back
// to 3 and passes 6.5 at half time.
TEST_F(TweenFixture, RelativeAndFrom) {
    value = 3.0f;
    FloatTo(2.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
    Step(1.0f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);

    value = 3.0f;
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_NEAR(value, 10.0f, 1e-5f); // From writes the start at once
    Step(0.5f);
    EXPECT_NEAR(value, 6.5f, 1e-5f);
    Step(0.5f);
    EXPECT_NEAR(value, 3.0f, 1e-5f);
}

// The curve receives normalised time: 1 s of 2 is 0.5, its cube is 0.125, and a tenfold range
// gives 1.25.
TEST_F(TweenFixture, CustomEaseCurve) {
    FloatTo(10.0f, 2.0f).SetEase([](float u) { return u * u * u; });
    Step(1.0f);
    EXPECT_NEAR(value, 1.25f, 1e-5f);
}

// Auto-kill is off so that the pause callback shows up in the log after completion.
TEST_F(TweenFixture, CallbackOrderWithinAStep) {
    std::string log;
    FloatTo(10.0f, 1.0f)
        .SetAutoKill(false)
        .OnStart([&] { log += "start,"; })
        .OnPlay([&] { log += "play,"; })
        .OnUpdate([&] { log += "update(" + std::to_string(static_cast<int>(value)) + "),"; })
        .OnStepComplete([&] { log += "step,"; })
        .OnComplete([&] { log += "complete,"; })
        .OnPause([&] { log += "pause,"; });
    Step(2.0f);
    // The value is written before onUpdate; onPause because it stopped but was not killed.
    EXPECT_EQ(log, "start,play,update(10),step,complete,pause,");
}

// Nothing but the inner setter writes an event, so an empty log after the first pass proves that
// the new tween was not stepped.
TEST_F(TweenFixture, CreatedDuringAPassWaitsForTheNextPass) {
    Tween inner;
    FloatTo(10.0f, 1.0f).OnStart([&] {
        inner = manager.To<float>([] { return 0.0f; }, [this](float) { events += 'i'; }, 1.0f, 1.0f);
    });
    Step(0.1f);
    EXPECT_TRUE(inner.IsActive());
    EXPECT_EQ(TakeEvents(), ""); // not stepped in the pass that made it
    Step(0.1f);
    EXPECT_EQ(TakeEvents(), "i");
}

// The lambda holds its own copy of the handle and swaps the callback while it is still running.
// The replacement takes over from the next step, so three steps give one call and then two.
TEST_F(TweenFixture, CallbackMayReplaceItselfWhileRunning) {
    int first = 0;
    int second = 0;
    Tween t = FloatTo(10.0f, 1.0f);
    t.OnUpdate([&, t] {
        ++first;
        t.OnUpdate([&] { ++second; });
    });
    Step(0.1f);
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

} // namespace
} // namespace engine::test
