/*
 * Checks what control calls do to a tween's value, state and callbacks: killing, completing,
 * restarting, rewinding, reversing, pausing and jumping, along with dead targets, stale handles
 * and bulk kills. The logged tests build a linear 0 to 10 tween over one second, so the value is
 * ten times the position within a forward cycle. They empty the log before the call under test and
 * compare the whole string afterwards, which catches missing, extra and misordered callbacks
 * alike. The remaining tests use the plain fixture under another suite name.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

using TweenControl = TweenFixture;

// A linear 0 -> 10 tween logging every callback with a letter.
class LoggedTween : public TweenFixture {
protected:
    // Callers add loops, delay or auto-kill to the returned handle before the first step, because
    // those settings are ignored once the tween has started.
    Tween Make(float duration = 1.0f) {
        return FloatTo(10.0f, duration)
            .SetEase(Ease::Linear)
            .OnStart([this] { log += "start,"; })
            .OnUpdate([this] { log += "update,"; })
            .OnStepComplete([this] { log += "step,"; })
            .OnComplete([this] { log += "complete,"; })
            .OnKill([this] { log += "kill,"; })
            .OnPause([this] { log += "pause,"; })
            .OnRewind([this] { log += "rewind,"; });
    }
    // Swapping with an empty string returns the log and clears it in one go, so the next check
    // sees new entries alone.
    std::string Take() {
        std::string out;
        out.swap(log);
        return out;
    }
    std::string log;
};

TEST_F(LoggedTween, KillLeavesTheValueAndFiresOnlyOnKill) {
    Tween t = Make();
    Step(0.4f);
    Take();
    t.Kill();
    EXPECT_NEAR(value, 4.0f, 1e-5f);
    EXPECT_EQ(Take(), "kill,");
    EXPECT_FALSE(t.IsActive());
}

// An even number of yoyo cycles finishes back at the start, so completing writes 0, not 10. No
// step callback fires for the skipped cycles.
TEST_F(LoggedTween, KillCompleteOnYoyoTwiceEndsOnTheStart) {
    Tween t = Make().SetLoops(2, LoopType::Yoyo);
    Step(0.4f);
    Step(0.4f);
    Take();
    t.Kill(true);
    EXPECT_NEAR(value, 0.0f, 1e-5f);
    EXPECT_EQ(Take(), "update,complete,kill,");
}

// An endless tween has no end to jump to, so the complete flag is ignored and the value stays at
// 4.
TEST_F(LoggedTween, KillCompleteOnInfiniteLoopOnlyKills) {
    Tween t = Make().SetLoops(-1);
    Step(0.4f);
    Take();
    t.Kill(true);
    EXPECT_NEAR(value, 4.0f, 1e-5f);
    EXPECT_EQ(Take(), "kill,");
}

TEST_F(LoggedTween, CompleteOnInfiniteLoopIsANoOp) {
    Tween t = Make().SetLoops(-1, LoopType::Yoyo);
    Step(0.4f);
    Take();
    t.Complete();
    EXPECT_NEAR(value, 4.0f, 1e-5f);
    EXPECT_EQ(Take(), "");
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
}

// Complete leaps over the 5 s delay and all three cycles at once. The tween never took a regular
// step, so OnStart stays silent.
TEST_F(LoggedTween, CompleteBeforeStartCapturesStartAndSkipsOnStart) {
    value = 4.0f;
    Tween t = Make().SetLoops(3).SetDelay(5.0f);
    t.Complete();
    EXPECT_NEAR(value, 10.0f, 1e-5f);
    EXPECT_EQ(Take(), "update,complete,kill,");
    EXPECT_FALSE(t.IsActive());
}

// The flag adds one step callback for each cycle finished by the jump, here all three, after the
// single update and before completion.
TEST_F(LoggedTween, CompleteWithCallbacksAlsoFiresStepCallbacks) {
    Tween t = Make().SetLoops(3);
    Step(0.5f);
    Take();
    t.Complete(true);
    EXPECT_EQ(Take(), "update,step,step,step,complete,kill,");
}

// With auto-kill off the finished tween pauses instead of dying, so the same handle can be
// restarted.
TEST_F(LoggedTween, AutoKillOffStaysPausedAtTheEndAndCanBeReused) {
    Tween t = Make().SetAutoKill(false);
    Step(0.5f);
    Take();
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_NEAR(value, 10.0f, 1e-5f);
    EXPECT_EQ(Take(), "update,complete,pause,");

    t.Play(); // no effect on a complete tween
    t.PlayForward();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsComplete());

    t.Restart();
    EXPECT_NEAR(value, 0.0f, 1e-5f);
    EXPECT_FALSE(t.IsComplete());
    EXPECT_TRUE(t.IsPlaying());
    // Play and PlayForward ran since the last Take, so this string also proves that they logged
    // nothing.
    EXPECT_EQ(Take(), "update,rewind,");
    Step(1.0f);
    EXPECT_NEAR(value, 10.0f, 1e-5f);
    EXPECT_EQ(Take(), "update,step,complete,pause,"); // onStart only ever fires once
    EXPECT_TRUE(t.IsActive());
}

// The start was captured as 2, so Restart overwrites the foreign 100 and half a second later the
// value is 2 + 8 * 0.5 = 6.
TEST_F(LoggedTween, RestartReappliesTheCapturedStartNotTheCurrentValue) {
    value = 2.0f;
    Tween t = Make();
    Step(0.5f);
    value = 100.0f; // someone else moved the target
    t.Restart();
    EXPECT_NEAR(value, 2.0f, 1e-5f);
    Step(0.5f);
    EXPECT_NEAR(value, 6.0f, 1e-5f);
}

// The first step spends 0.5 s on the delay and 0.5 s on the tween. After Restart, 0.25 s is still
// inside the delay; Restart(false) skips it and the same step gives 2.5.
TEST_F(LoggedTween, RestartReplaysTheDelayUnlessAskedNotTo) {
    Tween t = Make().SetDelay(0.5f);
    Step(1.0f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
    t.Restart();
    Step(0.25f);
    EXPECT_NEAR(value, 0.0f, 1e-5f); // in the delay again
    t.Restart(false);
    Step(0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
}

// Unlike Restart, Rewind leaves the tween paused, so the extra pause callback is expected and
// later steps do not move it.
TEST_F(LoggedTween, RewindPausesAtTheStart) {
    Tween t = Make();
    Step(0.5f);
    Take();
    t.Rewind();
    EXPECT_NEAR(value, 0.0f, 1e-5f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(Take(), "update,rewind,pause,");
    Step(0.5f);
    EXPECT_NEAR(value, 0.0f, 1e-5f);
}

// Auto-kill must be off, or the tween would be gone after its first full run. The 1 s step is
// longer than the 0.75 s left, so the value stops at 0 instead of going below it.
TEST_F(LoggedTween, PlayBackwardsReturnsToTheStartAndStaysAlive) {
    Tween t = Make().SetAutoKill(false);
    Step(1.0f);
    ASSERT_TRUE(t.IsComplete());
    t.PlayBackwards();
    EXPECT_TRUE(t.IsPlaying());
    Step(0.25f);
    EXPECT_NEAR(value, 7.5f, 1e-5f);
    EXPECT_FALSE(t.IsComplete());
    Step(1.0f);
    EXPECT_NEAR(value, 0.0f, 1e-5f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    t.PlayForward();
    Step(0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
}

TEST_F(LoggedTween, PauseAndPlay) {
    Tween t = Make();
    Step(0.25f);
    Take();
    t.Pause();
    EXPECT_EQ(Take(), "pause,");
    Step(0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    t.TogglePause();
    EXPECT_TRUE(t.IsPlaying());
    Step(0.25f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
}

// Position 1.5 is halfway back in the second yoyo cycle, hence 5 and one completed loop. Goto
// leaves the tween paused unless its second argument is true. OnStart is held back until the first
// regular step, which is why it appears between the two updates.
TEST_F(LoggedTween, GotoJumpsWithoutStartOrStepCallbacks) {
    Tween t = Make().SetLoops(2, LoopType::Yoyo);
    t.Goto(1.5f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(Take(), "update,");
    EXPECT_NEAR(t.Elapsed(), 1.5f, 1e-5f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    t.Goto(0.25f, true);
    EXPECT_TRUE(t.IsPlaying());
    Step(0.25f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
    EXPECT_EQ(Take(), "update,start,update,");
}

// After the switch to InQuad at half time the value is 10 * 0.5 * 0.5 = 2.5, so the new ease
// applies to the whole elapsed time.
TEST_F(TweenControl, SettingsThatShapeTheTimelineFreezeAtStart) {
    Tween t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    t.SetLoops(3).SetDelay(5.0f).SetAutoKill(false);
    EXPECT_EQ(t.Loops(), 1);
    EXPECT_EQ(t.Delay(), 0.0f);
    t.SetEase(Ease::InQuad); // eases may change at any time
    Step(0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    Step(1.0f);
    EXPECT_FALSE(t.IsActive()); // auto-kill still on
}

// The predicate given to SetTarget is asked again on later steps. Once it says false the tween is
// removed without a write or a callback, OnKill included.
TEST_F(TweenControl, DeadTargetDiesQuietly) {
    bool alive = true;
    int calls = 0;
    Tween t = FloatTo(10.0f, 1.0f)
                  .SetTarget(&value, [&] { return alive; })
                  .OnUpdate([&] { ++calls; })
                  .OnComplete([&] { ++calls; })
                  .OnKill([&] { ++calls; });
    Step(0.25f);
    const int writesBefore = writes;
    calls = 0;
    alive = false;
    Step(0.25f);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(manager.TotalActive(), 0);
}

// Both Complete and Step would normally need the start value, so a zero read count shows that the
// liveness check comes before the getter.
TEST_F(TweenControl, DeadTargetBeforeStartIsNeverRead) {
    int reads = 0;
    Tween t = manager
                  .To<float>(
                      [&] {
                          ++reads;
                          return 0.0f;
                      },
                      [&](float) { ++writes; }, 1.0f, 1.0f)
                  .SetTarget(&reads, [] { return false; });
    t.Complete();
    Step(0.5f);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(t.IsActive());
}

// The handles are declared first because a's callback refers to a and c by reference before c
// exists. A killed tween goes inert at once, and c, later in the order, is skipped in the same
// pass. The OnKill callbacks wait until b has had its update, and a never reports completion
// although 2 s exceeds its duration.
TEST_F(TweenControl, KillInsideAPassIsDeferredToItsEnd) {
    std::string log;
    Tween a;
    Tween b;
    Tween c;
    a = FloatTo(10.0f, 1.0f).OnUpdate([&] {
        log += "a.update,";
        a.Kill();
        c.Kill();
        log += a.IsActive() ? "a.alive," : "a.inert,";
    });
    a.OnComplete([&] { log += "a.complete,"; }).OnKill([&] { log += "a.kill,"; });
    b = manager.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).OnUpdate([&] {
        log += "b.update,";
    });
    c = manager.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)
            .OnUpdate([&] { log += "c.update,"; })
            .OnKill([&] { log += "c.kill,"; });
    Step(2.0f); // would complete a, had it not been killed
    EXPECT_EQ(log, "a.update,a.inert,b.update,a.kill,c.kill,");
}

TEST_F(TweenControl, KillOutsideAPassIsImmediate) {
    bool killed = false;
    Tween t = FloatTo(1.0f, 1.0f).OnKill([&] { killed = true; });
    t.Kill();
    EXPECT_TRUE(killed);
    EXPECT_EQ(manager.TotalActive(), 0);
}

// The old handle and the fresh tween share one record, so calls through the old one must not leak:
// the loop count stays 1 and the value still reaches 5.
TEST_F(TweenControl, DeadHandleStaysInertWhenItsRecordIsReused) {
    Tween old = FloatTo(10.0f, 1.0f);
    old.Kill();
    Tween fresh = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(manager.PoolCapacity(), 1u); // the record was recycled
    old.Kill();
    old.Complete();
    old.SetLoops(5);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(fresh.Loops(), 1);
    Step(0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
    Tween none;
    none.Play().Kill(); // a default handle is inert too
    EXPECT_FALSE(none.IsActive());
}

// The integers serve as addresses and are not read. Three direct tweens match; the fourth belongs
// to a sequence, so it is neither counted nor killed, and IsTweening does not report it.
TEST_F(TweenControl, KillByTargetCountsExactTopLevelMatches) {
    int a = 0;
    int b = 0;
    for (int i = 0; i < 3; ++i) {
        FloatTo(1.0f, 1.0f).SetTarget(&a);
    }
    Tween other = FloatTo(1.0f, 1.0f).SetTarget(&b);
    Sequence s = manager.CreateSequence().Append(FloatTo(1.0f, 1.0f).SetTarget(&a));
    EXPECT_TRUE(manager.IsTweening(&a));
    EXPECT_EQ(manager.Kill(&a), 3); // the nested one is not found on its own
    EXPECT_FALSE(manager.IsTweening(&a));
    EXPECT_TRUE(other.IsActive());
    EXPECT_TRUE(s.IsActive());
    EXPECT_EQ(manager.Kill(&a), 0);
    EXPECT_EQ(manager.Kill(nullptr), 0);
}

// Kills by id return how many matched: one for 7, two for the shared string. The tween without an
// id is the one left for KillAll.
TEST_F(TweenControl, KillByIdAndKillAll) {
    FloatTo(1.0f, 1.0f).SetId(7);
    FloatTo(1.0f, 1.0f).SetId("pulse");
    FloatTo(1.0f, 1.0f).SetId("pulse");
    FloatTo(1.0f, 1.0f);
    EXPECT_EQ(manager.KillById(7), 1);
    EXPECT_EQ(manager.KillById("pulse"), 2);
    EXPECT_EQ(manager.KillById("missing"), 0);
    EXPECT_EQ(manager.TotalPlaying(), 1);
    EXPECT_EQ(manager.KillAll(), 1);
    EXPECT_EQ(manager.TotalActive(), 0);
}

TEST_F(TweenControl, KillTargetWithCompleteJumpsToTheEnd) {
    int target = 0;
    FloatTo(10.0f, 1.0f).SetTarget(&target).OnComplete([this] { events += 'C'; });
    EXPECT_EQ(manager.Kill(&target, true), 1);
    EXPECT_NEAR(value, 10.0f, 1e-5f);
    EXPECT_EQ(TakeEvents(), "C");
}

// Covers a tween inside a sequence as well, since its OnKill must stay silent too.
TEST_F(TweenControl, ClearDropsEverythingWithoutCallbacks) {
    int kills = 0;
    FloatTo(1.0f, 1.0f).OnKill([&] { ++kills; });
    manager.CreateSequence().Append(FloatTo(1.0f, 1.0f).OnKill([&] { ++kills; }));
    manager.Clear();
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(manager.TotalActive(), 0);
    Step(0.5f);
    EXPECT_EQ(writes, 0);
}

TEST_F(TweenControl, NullGetterGivesAnInertHandle) {
    std::string warning;
    // The logger gets a view, so the text is copied into a string that can be checked after the
    // call.
    manager.SetLogger([&](std::string_view w) { warning = w; });
    Tween t = manager.To<float>(
        nullptr, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(warning.empty());
}

// Needs a process in which no earlier test left a manager installed. The fallback is compared by
// address to show that the same object comes back once the installed manager is destroyed.
TEST(TweenManagerFacade, CurrentIsTheInstalledManagerAndFallsBackSafely) {
    EXPECT_FALSE(TweenManager::HasCurrent());
    TweenManager& fallback = TweenManager::Current();
    {
        TweenManager m;
        TweenManager::SetCurrent(&m);
        EXPECT_EQ(&TweenManager::Current(), &m);
    } // uninstalls itself on destruction
    EXPECT_FALSE(TweenManager::HasCurrent());
    EXPECT_EQ(&TweenManager::Current(), &fallback);
}

} // namespace
} // namespace engine::test
