/*
 * Checks when routines, coroutines started through a Probe component, begin, wait, resume and die.
 * Tests start one with StartRoutine, advance frames with Tick, and read the outcome from counters,
 * a journal of events or a frame number the routine wrote down. A routine body runs at once up to
 * its first wait, then goes on during later Ticks, after Update and before LateUpdate. Frame
 * numbers start at 0, so during the third Tick Time::frameCount() reads 2. Routines write through
 * pointers to test locals, which must outlive the last step they run.
 */
#include <stdexcept>

#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

// Counts live routine frames, so a stopped routine is seen to be freed.
struct Alive {
    explicit Alive(int& n) : count(n) { ++count; }
    ~Alive() { --count; }
    int& count;
};

// Marks the frame it resumes in (-1 until then) after one wait of any kind.
template <class Wait> Routine ResumeAfter(Wait wait, int* resumedFrame) {
    *resumedFrame = -1;
    // The wait is a parameter, so it lives in the coroutine frame and can be moved from there.
    co_await std::move(wait);
    *resumedFrame = Time::frameCount();
}

// Counts one step per frame, forever.
Routine CountFrames(int* steps, int* alive) {
    // Made inside the body, so a routine that is refused at the start leaves the count alone.
    // Freeing a suspended frame runs the destructor.
    Alive a(*alive);
    while (true) {
        // Steps before waiting, so the count is 1 right after the start and 1 + n after n more
        // frames.
        ++*steps;
        co_await NextFrame{};
    }
}

class RoutineTest : public CoreTest {
protected:
    // An Update hook that starts `make()` once, in the given frame.
    template <class Make> void StartInFrame(Probe* p, int frame, Make make) {
        // Captures by value, since the hook runs after this call has returned. Whatever `make`
        // itself refers to must still live in that frame.
        p->onUpdate = [p, frame, make] {
            if (Time::frameCount() == frame)
                p->StartRoutine(make());
        };
    }
    // Handed to routines that hold an Alive; back to 0 once those frames are freed.
    int alive = 0;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    Probe* p = Spawn("p");
    int steps = 0;
    RoutineHandle h = p->StartRoutine(CountFrames(&steps, &alive));
    EXPECT_TRUE(h);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(engine.routines().IsRunning(h));
    Tick(3);
    // One step from the start plus one in each of the three Ticks.
    EXPECT_EQ(steps, 4);
}

TEST_F(RoutineTest, WaitsResumeOnTheExpectedFrame) {
    struct Case {
        const char* name;
        std::function<Routine(int*)> make;
        int resumeFrame; // started in frame 2 at 60 fps (time 0.05)
    };
    // Frame 2 has time 3/60 = 0.05, so Seconds 0.05 is due at 0.10, which is frame 5 (6/60). Waits
    // that are already over, such as Seconds 0 or a true predicate, still cost one frame. The
    // predicate for frame 7 resumes its routine in the very frame it turns true.
    const Case cases[] = {
        {"NextFrame", [](int* f) { return ResumeAfter(NextFrame{}, f); }, 3},
        {"Seconds 0", [](int* f) { return ResumeAfter(Seconds{0}, f); }, 3},
        {"Seconds 0.05", [](int* f) { return ResumeAfter(Seconds{0.05f}, f); }, 5},
        {"RealSeconds 0.05", [](int* f) { return ResumeAfter(RealSeconds{0.05f}, f); }, 6},
        {"Until true", [](int* f) { return ResumeAfter(Until{[] { return true; }}, f); }, 3},
        {"Until frame 7",
         [](int* f) { return ResumeAfter(Until{[] { return Time::frameCount() >= 7; }}, f); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine restarts the frame count at 0 for this case, and its Ticks, not those of
        // the fixture's engine, drive the probe made below.
        Engine e;
        // Left at -2 the routine was never started; left at -1 it started but never resumed.
        int resumed = -2;
        auto* p = GameObject::Create("p")->AddComponent<Probe>(journal, "p");
        StartInFrame(p, 2, [&] { return c.make(&resumed); });
        // Twelve Ticks cover frames 0 to 11, past the latest expected resume in frame 7.
        for (int i = 0; i < 12; ++i)
            e.Tick(1.0 / 60);
        EXPECT_EQ(resumed, c.resumeFrame);
    }
}

TEST_F(RoutineTest, ResumesAfterUpdateAndBeforeLateUpdate) {
    Probe* p = Spawn("p");
    p->logFrames = true;
    // 0.02 s equals the default fixed step, so a Tick holds one FixedUpdate. This first Tick gets
    // the probe's start-up events out of the way.
    Tick(1, 0.02);
    journal.Take();
    // The journal comes in as a parameter, not a capture: parameters are copied into the coroutine
    // frame, while captures would die with this temporary lambda at the end of the statement.
    p->StartRoutine([](Journal* j) -> Routine {
        co_await NextFrame{};
        j->Add("r", "resume");
    }(&journal));
    Tick(1, 0.02);
    EXPECT_EQ(journal.Take(), "p.FixedUpdate p.Update r.resume p.LateUpdate");
}

// Started from outside the frame loop (start-up code, tests), the next Tick is the next frame.
TEST_F(RoutineTest, StartedBetweenFramesResumesOnTheNextTick) {
    for (int warmup : {0, 3}) {
        SCOPED_TRACE(warmup);
        Engine e;
        for (int i = 0; i < warmup; ++i)
            e.Tick(1.0 / 60);
        auto* p = GameObject::Create("p")->AddComponent<Probe>(journal, "p");
        int next = -2, zero = -2;
        p->StartRoutine(ResumeAfter(NextFrame{}, &next));
        p->StartRoutine(ResumeAfter(Seconds{0}, &zero));
        e.Tick(1.0 / 60);
        // After `warmup` Ticks the next one has frame number `warmup`. The zero-length wait ends
        // there too, not a frame later.
        EXPECT_EQ(next, warmup);
        EXPECT_EQ(zero, warmup);
    }
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScale) {
    Time::SetTimeScale(0.05f);
    Probe* p = Spawn("p");
    int tenth = -2;
    StartInFrame(p, 0, [&] { return ResumeAfter(Seconds{0.1f}, &tenth); });
    Tick(240);
    // 0.1 s of game time at scale 0.05 takes 0.1 / 0.05 = 2 s of frame time, which is 120 frames
    // at 60 fps.
    EXPECT_NEAR(tenth, 120, 2);
}

TEST_F(RoutineTest, PausedTimeHoldsSecondsButNotRealSeconds) {
    Time::SetTimeScale(0);
    Probe* p = Spawn("p");
    int game = -2, real = -2;
    // With time running this would be over in the first frame. At scale 0 it stays pending, so
    // `game` keeps the -1 written at the start.
    p->StartRoutine(ResumeAfter(Seconds{0.01f}, &game));
    const float startReal = Time::realtimeSinceStartup();
    float realAtResume = -1;
    p->StartRoutine([](int* frame, float* at) -> Routine {
        co_await RealSeconds{1};
        *frame = Time::frameCount();
        *at = Time::realtimeSinceStartup();
    }(&real, &realAtResume));
    Tick(100);
    EXPECT_EQ(game, -1);
    EXPECT_EQ(p->updates, 100);
    // 1 s at 60 fps is 60 frames, with a small margin on both sides.
    EXPECT_GE(real, 59);
    EXPECT_LE(real, 62);
    EXPECT_GE(realAtResume - startReal, 1.0f - 1e-5f);
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItEnds) {
    Probe* p = Spawn("p");
    Tick();
    journal.Take();
    auto child = [](Journal* j, int frames) -> Routine {
        j->Add("child", "begin");
        for (int i = 0; i < frames; ++i)
            co_await NextFrame{};
        j->Add("child", "end");
    };
    auto parent = [child](Journal* j, int frames, int* endFrame) -> Routine {
        j->Add("parent", "begin");
        // Runs the child in the same step up to its first wait; the parent stays suspended until
        // the child's body has ended.
        co_await child(j, frames);
        j->Add("parent", "end");
        *endFrame = Time::frameCount();
    };
    int endFrame = -1;
    p->StartRoutine(parent(&journal, 2, &endFrame));
    EXPECT_EQ(journal.Take(), "parent.begin child.begin");
    // Uses up the first of the child's two waits, so nothing is logged yet.
    Tick();
    EXPECT_EQ(journal.Take(), "");
    Tick(2);
    EXPECT_EQ(journal.Take(), "child.end parent.end");
    // The child ends in frame 2; the parent goes on in that frame or the next.
    EXPECT_GE(endFrame, 2);
    EXPECT_LE(endFrame, 3);

    // A child that never waits hands straight back.
    p->StartRoutine(parent(&journal, 0, &endFrame));
    EXPECT_EQ(journal.Take(), "parent.begin child.begin child.end parent.end");
}

TEST_F(RoutineTest, StopRoutineAndStopAllRoutinesTargetOnlyTheirRoutines) {
    Probe* a = Spawn("a");
    Probe* b = Spawn("b");
    int s1 = 0, s2 = 0, s3 = 0;
    RoutineHandle h1 = a->StartRoutine(CountFrames(&s1, &alive));
    a->StartRoutine(CountFrames(&s2, &alive));
    b->StartRoutine(CountFrames(&s3, &alive));
    Tick();
    a->StopRoutine(h1);
    a->StopRoutine(h1); // a stale handle is ignored
    a->StopRoutine({});
    EXPECT_FALSE(engine.routines().IsRunning(h1));
    Tick();
    // s1 is 1 at the start and 2 after the first Tick, then stopped. s2 gets one Tick more before
    // StopAllRoutines, and s3 on the other probe runs through all three Ticks to 4.
    EXPECT_EQ(s1, 2);
    EXPECT_EQ(s2, 3);
    a->StopAllRoutines();
    Tick();
    EXPECT_EQ(s2, 3);
    EXPECT_EQ(s3, 4);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(engine.routines().activeCount(), 1);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
    Probe* p = Spawn("p");
    Probe* child = Spawn("c", &p->transform());
    int onParent = 0, onChild = 0;
    p->StartRoutine(CountFrames(&onParent, &alive));
    child->StartRoutine(CountFrames(&onChild, &alive));

    // Disabling the component is not deactivating its object: both routines go on, 1 step at the
    // start plus 2.
    p->SetEnabled(false);
    Tick(2);
    EXPECT_EQ(onParent, 3);

    p->gameObject().SetActive(false); // stops the child's routine too
    // The frames are freed inside SetActive, before any further Tick.
    EXPECT_EQ(alive, 0);
    p->gameObject().SetActive(true);
    p->SetEnabled(true);
    Tick(2);
    EXPECT_EQ(onParent, 3); // never restarted
    EXPECT_EQ(onChild, 3);

    // A reactivated object accepts new routines. This one has to be gone once the next Tick has
    // carried out the Destroy.
    p->StartRoutine(CountFrames(&onParent, &alive));
    Object::Destroy(&p->gameObject());
    Tick();
    EXPECT_EQ(alive, 0);
}

// A routine that ends its own life mid-step finishes that step and is freed at its next wait.
TEST_F(RoutineTest, RoutineThatStopsItselfIsMemorySafe) {
    enum How { StopSelf, StopAll, Deactivate, DestroyOwnerNow, DestroyOwner };
    for (How how : {StopSelf, StopAll, Deactivate, DestroyOwnerNow, DestroyOwner}) {
        SCOPED_TRACE(how);
        Probe* p = Spawn("p");
        // The routine needs its own handle, which exists only after StartRoutine returns. It is
        // given the address and reads it after its first wait, when the assignment below is done.
        RoutineHandle handle;
        int after = 0;
        handle = p->StartRoutine(
            [](Probe* owner, How how, RoutineHandle* self, int* after, int* alive) -> Routine {
                Alive a(*alive);
                co_await NextFrame{};
                switch (how) {
                case StopSelf:
                    owner->StopRoutine(*self);
                    break;
                case StopAll:
                    owner->StopAllRoutines();
                    break;
                case Deactivate:
                    owner->gameObject().SetActive(false);
                    break;
                case DestroyOwnerNow:
                    Object::DestroyImmediate(&owner->gameObject());
                    break;
                case DestroyOwner:
                    // Destroys the probe component alone, unlike the case above, which removes the
                    // whole game object at once.
                    Object::Destroy(owner);
                    break;
                }
                // The owner may already be gone here, so the rest of the step touches only the
                // test's counter.
                ++*after;
                co_await NextFrame{};
                ++*after; // a stopped routine never gets here
            }(p, how, &handle, &after, &alive));
        Tick(3);
        EXPECT_EQ(after, 1);
        EXPECT_EQ(alive, 0);
    }
}

TEST_F(RoutineTest, ExceptionKillsOnlyThatRoutine) {
    Probe* p = Spawn("p");
    int steps = 0, bad = 0;
    p->StartRoutine(CountFrames(&steps, &alive));
    p->StartRoutine([](int* bad) -> Routine {
        ++*bad;
        co_await NextFrame{};
        ++*bad;
        throw std::runtime_error("jammed");
    }(&bad));
    EXPECT_EQ(bad, 1); // ran up to its first wait
    int polls = 0, resumed = -2;
    // The body only throws, so without `-> bool` the lambda would return void and not fit as a
    // predicate.
    p->StartRoutine(ResumeAfter(Until{[&polls]() -> bool {
                                    ++polls;
                                    throw std::runtime_error("bad predicate");
                                }},
                                &resumed));
    EXPECT_NO_THROW(Tick(3));
    EXPECT_EQ(bad, 2);
    EXPECT_TRUE(LoggedError("routine on 'p' threw: jammed"));
    EXPECT_TRUE(LoggedError("routine on 'p' threw: bad predicate"));
    // A predicate that threw is not asked again, as its routine is dropped at the first failure.
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(resumed, -1); // never resumed past the failed wait
    // The healthy routine took its step in all three Ticks (1 + 3), and Update ran in each of them
    // as well.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(p->updates, 3);
    EXPECT_EQ(engine.routines().activeCount(), 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFails) {
    Probe* p = Spawn("p");
    p->gameObject().SetActive(false);
    int steps = 0;
    // The Routine object is made but its body never begins, so neither the step nor an Alive is
    // counted.
    RoutineHandle h = p->StartRoutine(CountFrames(&steps, &alive));
    EXPECT_FALSE(h);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(LoggedError("inactive"));
    EXPECT_FALSE(p->StartRoutine(Routine{}));
}

} // namespace
} // namespace engine::test
