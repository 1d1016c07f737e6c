/*
 * Pins down where a Sequence places tweens, intervals and callbacks on its timeline, and how it
 * plays them through loops, delays, kills, completion and restarts. Tests build a sequence through
 * the manager, move time by hand with Step or manager.Update, then look at the floats the tweens
 * write and the letters the callbacks append. TakeEvents returns the letters gathered since it was
 * last called. Several tests drop the Sequence handle at once, as the manager keeps playing it
 * without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

class SequenceTest : public TweenFixture {
protected:
    // The lambdas hold a reference to `target`, so it must outlive the tween. Linear easing makes
    // the value follow elapsed time directly, which lets expected numbers be read off the
    // timeline.
    Tween Linear(float& target, float end, float duration) {
        return manager
            .To<float>([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Each call adds one letter, so a single string shows both the order and the number of calls.
    TweenCallback Mark(char c) {
        return [this, c] { events += c; };
    }
    float a = 0.0f;
    float b = 0.0f;
};

TEST_F(SequenceTest, JoinAfterAnIntervalStartsAtTheIntervalStart) {
    std::vector<int> fired;
    int step = 0;
    // Join lines up with the start of the last appended item, here the interval at 1.0. So `a`
    // runs 0 to 1, `b` runs 1 to 2 and the callback sits at 2.0.
    Sequence s = manager.CreateSequence()
                     .Append(Linear(a, 1.0f, 1.0f))
                     .AppendInterval(0.5f)
                     .Join(Linear(b, 1.0f, 1.0f))
                     .AppendCallback([&] { fired.push_back(step); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    struct Expect {
        float a, b;
    };
    const std::vector<Expect> expected = {{0.25f, 0}, {0.5f, 0}, {0.75f, 0}, {1, 0},
                                          {1, 0.25f}, {1, 0.5f}, {1, 0.75f}, {1, 1}};
    for (const Expect& e : expected) {
        // Counted before the step so that a callback fired inside it records the current step's
        // number.
        ++step;
        Step(0.25f);
        EXPECT_NEAR(a, e.a, 1e-5f) << "step " << step;
        EXPECT_NEAR(b, e.b, 1e-5f) << "step " << step;
    }
    EXPECT_EQ(fired, std::vector<int>{8}); // at 2.0 exactly, once
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweenCapturesItsStartWhenReached) {
    // Both tweens drive `a`. The second reads its start on being reached at 1.0, finds 10, and is
    // at 15 halfway. A start read while building would be 0 and give 10 there.
    manager.CreateSequence().Append(Linear(a, 10.0f, 1.0f)).Append(Linear(a, 20.0f, 1.0f));
    Step(0.5f);
    EXPECT_NEAR(a, 5.0f, 1e-5f);
    Step(1.0f);
    EXPECT_NEAR(a, 15.0f, 1e-5f); // second leg runs from the first one's end
    Step(0.5f);
    EXPECT_NEAR(a, 20.0f, 1e-5f);
}

TEST_F(SequenceTest, CallbacksFireInTimeOrderAndAgainInReverseOnYoyo) {
    // The later callback is inserted first, so the firing order has to come from time and not from
    // insertion.
    Sequence s = manager.CreateSequence()
                     .Append(Linear(a, 1.0f, 2.0f))
                     .InsertCallback(1.5f, Mark('b'))
                     .InsertCallback(0.5f, Mark('a'))
                     .SetLoops(2, LoopType::Yoyo);
    // One dot closes each step, so a letter's place in the string tells in which step it fired.
    // Two legs of 2 s make 16 steps.
    std::string perStep;
    for (int i = 0; i < 16; ++i) {
        Step(0.25f);
        perStep += TakeEvents();
        perStep += '.';
    }
    EXPECT_EQ(perStep, ".a....b..."   // forward: 0.5 and 1.5 (steps 2 and 6)
                       ".b....a..."); // return leg: 1.5 then 0.5 (steps 10 and 14)
    EXPECT_NEAR(a, 0.0f, 1e-5f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbackAtZeroFiresOnTheFirstStepAndOnEachRestartCycle) {
    // Each cycle takes two steps. A step that ends exactly on a cycle's end leaves `a` at 1, and
    // the next `z` waits for the step after it.
    manager.CreateSequence().AppendCallback(Mark('z')).Append(Linear(a, 1.0f, 1.0f)).SetLoops(3);
    std::vector<float> values;
    for (int i = 0; i < 6; ++i) {
        Step(0.5f);
        values.push_back(a);
        events += '.';
    }
    EXPECT_EQ(TakeEvents(), "z..z..z..");                               // cycles start at steps 1, 3 and 5
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1, 0.5f, 1, 0.5f, 1})); // nested tween rewound per cycle
}

TEST_F(SequenceTest, SeveralCyclesInOneStepStillFireEveryCallback) {
    manager.CreateSequence().Append(Linear(a, 1.0f, 1.0f)).InsertCallback(0.5f, Mark('m')).SetLoops(3);
    // Covers two whole cycles and 0.75 of the third, passing the 0.5 mark three times.
    Step(2.75f);
    EXPECT_EQ(TakeEvents(), "mmm");
    EXPECT_NEAR(a, 0.75f, 1e-5f);
}

TEST_F(SequenceTest, KillCompleteSkipsTimelineCallbacksButNotNestedOnComplete) {
    Sequence s = Record(manager.CreateSequence()
                            .Append(Linear(a, 1.0f, 1.0f).OnComplete(Mark('n')))
                            .AppendCallback(Mark('x'))
                            .Append(Linear(b, 1.0f, 1.0f)));
    Step(0.5f);
    // Drops whatever the first step logged, so the next check sees the effects of the kill alone.
    TakeEvents();
    s.Kill(true);
    // The jump to the end passes `x` at 1.0 without firing it, while the nested tween's own
    // completion callback still runs, ahead of the sequence's.
    EXPECT_EQ(TakeEvents(), "nCK");
    EXPECT_NEAR(a, 1.0f, 1e-5f);
    EXPECT_NEAR(b, 1.0f, 1e-5f);
}

TEST_F(SequenceTest, CompleteWithCallbacksFiresTimelineCallbacks) {
    Sequence s = manager.CreateSequence()
                     .Append(Linear(a, 1.0f, 1.0f))
                     .AppendCallback(Mark('x'))
                     .Append(Linear(b, 1.0f, 1.0f))
                     .OnComplete(Mark('C'));
    // Called before any step, so completion also has to start the sequence. Passing true lets `x`
    // fire on the way to the end.
    s.Complete(true);
    EXPECT_EQ(TakeEvents(), "xC");
    EXPECT_NEAR(b, 1.0f, 1e-5f);
}

TEST_F(SequenceTest, EmptySequenceIsKilledAtStartUp) {
    Sequence empty = manager.CreateSequence();
    // Has no duration either, but its completion callback must still run once before it goes.
    Sequence withCallback = manager.CreateSequence().OnComplete(Mark('C'));
    Step(0.1f);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(TakeEvents(), "C"); // a callback is enough to keep it
    EXPECT_FALSE(withCallback.IsActive());
}

TEST_F(SequenceTest, DelayIsALeadingIntervalRepeatedEachLoop) {
    Sequence s = manager.CreateSequence().Append(Linear(a, 1.0f, 1.0f)).SetDelay(0.5f).SetLoops(2);
    // A loop is 0.5 of delay plus 1.0 of tween. Step 4 ends at 2.0, inside the second loop's
    // delay, where `a` is already back at 0.
    const std::vector<float> expected = {0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Step(0.5f);
        EXPECT_NEAR(a, expected[i], 1e-5f) << "step " << i + 1;
    }
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedDelayMovesTheStartLater) {
    Sequence s =
        manager.CreateSequence().Append(Linear(a, 1.0f, 1.0f).SetDelay(0.5f)).Join(Linear(b, 1.0f, 1.0f));
    // The delay counts towards the length: `a` takes 0.5 + 1.0, while `b` ends at 1.0. At 0.75,
    // `a` has run for only 0.25.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Step(0.75f);
    EXPECT_NEAR(a, 0.25f, 1e-5f);
    EXPECT_NEAR(b, 0.75f, 1e-5f); // joined at the insertion time, not after the delay
}

TEST_F(SequenceTest, PrependShiftsEverythingElse) {
    // Each prepend pushes earlier items back. `b` ends up at 0.5 to 1.0 and `a` at 1.0 to 2.0,
    // with the callback at 0. At 0.75 `b` is therefore halfway and `a` has not begun.
    Sequence s = manager.CreateSequence()
                     .Append(Linear(a, 1.0f, 1.0f))
                     .Prepend(Linear(b, 1.0f, 0.5f))
                     .PrependInterval(0.5f)
                     .PrependCallback(Mark('p'));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    Step(0.75f);
    EXPECT_EQ(TakeEvents(), "p");
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_NEAR(a, 0.0f, 1e-5f);
    Step(0.75f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, JoinCallbackUsesTheLastInsertionTime) {
    Sequence s = manager.CreateSequence()
                     .Append(Linear(a, 1.0f, 1.0f))
                     .Append(Linear(b, 1.0f, 1.0f))
                     .JoinCallback(Mark('j'));
    // The last insertion time is 1.0, the start of `b`, not its end at 2.0. The two steps stop at
    // 0.9 and 1.1, on either side of it.
    Step(0.9f);
    EXPECT_EQ(TakeEvents(), "");
    Step(0.2f);
    EXPECT_EQ(TakeEvents(), "j"); // at 1.0, where b starts
    EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheSequence) {
    Tween inner = Linear(a, 1.0f, 1.0f).SetUpdate(UpdateType::Manual).SetAutoKill(true);
    Sequence s = manager.CreateSequence().Append(inner).AppendInterval(1.0f).SetUpdate(true);
    // Neither call may take effect on a nested tween: `a` still advances below.
    inner.Kill();
    inner.Pause();
    // Scaled time stands still and only unscaled time moves. SetUpdate(true) put the sequence on
    // the unscaled clock, and the inner tween's Manual setting no longer counts.
    manager.Update(UpdateType::Normal, 0.0f, 0.5f); // the parent's update type and clock
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    Step(0.5f);
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(inner.IsComplete()); // auto-kill forced off while nested
    Step(1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(inner.IsActive()); // despawned with its sequence
}

TEST_F(SequenceTest, BuildingIsRefusedOnceStartedOrForUsedTweens) {
    std::vector<std::string> warnings;
    manager.SetLogger([&](std::string_view w) { warnings.emplace_back(w); });
    Tween shared = Linear(a, 1.0f, 1.0f);
    Sequence first = manager.CreateSequence().Append(shared);
    Sequence second = manager.CreateSequence();
    // Two refusals, one warning each: `shared` already belongs to `first`, and a sequence cannot
    // contain itself.
    second.Append(shared).Append(second);
    EXPECT_EQ(warnings.size(), 2u);
    Step(0.25f);
    // After the first step the timeline is fixed, so both calls only warn and the duration stays
    // at 1.
    first.Append(Linear(b, 1.0f, 1.0f)).AppendInterval(3.0f);
    EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
    EXPECT_EQ(warnings.size(), 4u);
}

TEST_F(SequenceTest, RestartRewindsNestedTweensAndReplaysCallbacks) {
    Sequence s = manager.CreateSequence()
                     .AppendCallback(Mark('s'))
                     .Append(Linear(a, 1.0f, 1.0f))
                     .Append(Linear(b, 1.0f, 1.0f))
                     .SetAutoKill(false);
    Step(1.5f);
    EXPECT_EQ(TakeEvents(), "s");
    s.Restart();
    // The rewind happens within Restart, before another step: `a` was at 1 and `b` at 0.5.
    EXPECT_NEAR(a, 0.0f, 1e-5f);
    EXPECT_NEAR(b, 0.0f, 1e-5f);
    Step(0.5f);
    EXPECT_EQ(TakeEvents(), "s");
    EXPECT_NEAR(a, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, SequenceEaseRemapsTheTimeline) {
    // Easing bends the sequence's own clock: halfway through, 0.5² = 0.25 of the timeline has
    // played, and the linear child shows just that.
    manager.CreateSequence().Append(Linear(a, 1.0f, 1.0f)).SetEase(Ease::InQuad);
    Step(0.5f);
    EXPECT_NEAR(a, 0.25f, 1e-5f);
}

TEST_F(SequenceTest, NestedSequences) {
    Sequence inner = manager.CreateSequence().Append(Linear(a, 1.0f, 1.0f)).AppendCallback(Mark('i'));
    // One leg lasts 2.0, with `i` at 1.0 and `b` from 1.0 to 2.0. After 3.5 in total the return
    // leg stands at 0.5, inside the inner sequence.
    manager.CreateSequence().Append(inner).Append(Linear(b, 1.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
    Step(1.5f);
    EXPECT_EQ(TakeEvents(), "i");
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    Step(1.0f); // turn round at 2.0, back to 1.5
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    Step(1.0f); // back through the inner sequence to 0.5
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_NEAR(b, 0.0f, 1e-5f);
}

TEST_F(SequenceTest, DelayedCallRunsOnRealTimeByDefault) {
    int calls = 0;
    manager.DelayedCall(1.0f, [&] { ++calls; });
    int scaledCalls = 0;
    // The final false puts this call on scaled time, so it must ignore the updates below that
    // advance only the unscaled clock.
    manager.DelayedCall(
        1.0f, [&] { ++scaledCalls; }, false);
    manager.Update(UpdateType::Normal, 0.0f, 0.6f);
    EXPECT_EQ(calls, 0);
    manager.Update(UpdateType::Normal, 0.0f, 0.6f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scaledCalls, 0);
    // Only now does scaled time move. The first call ran at 1.2 unscaled and must not run again.
    manager.Update(UpdateType::Normal, 1.5f, 1.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scaledCalls, 1);
    manager.DelayedCall(0.0f, [&] { ++calls; });
    Step(0.1f);
    EXPECT_EQ(calls, 2);
}

TEST_F(SequenceTest, DeadNestedTargetIsSkippedAndTheRestRuns) {
    bool alive = true;
    int writesA = 0;
    manager.CreateSequence()
        .Append(manager.To<float>([] { return 0.0f; }, [&](float) { ++writesA; }, 1.0f, 1.0f)
                    .SetTarget(&writesA, [&] { return alive; }))
        .Join(Linear(b, 1.0f, 1.0f));
    Step(0.25f);
    alive = false;
    // Counted once the target is dead, since writes made during the first step are legitimate.
    const int before = writesA;
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(writesA, before);
    // Losing one target must not kill or stall the sequence: `b` has had all three steps.
    EXPECT_NEAR(b, 0.75f, 1e-5f);
}

} // namespace
} // namespace engine::test
