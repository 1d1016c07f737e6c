/*
 * Checks the engine clock: game time, unscaled time, fixed steps, frame count and what the setters
 * accept. Tests set the scale and the fixed step through Time, run Ticks with a chosen delta, and
 * compare the clock with the FixedUpdate and Update calls a Probe counted. A frame adds its scaled
 * and capped delta to game time, and fixed steps follow as far as that time reaches.
 */
#include <cmath>
#include <limits>

#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

using TimeTest = CoreTest;

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    struct Case {
        const char* name;
        int frames;
        double delta;
        float timeScale, fixedStep;
        float time;             // expected game time after the run
        int minFixed, maxFixed; // FixedUpdate count
    };
    // 1 s / 0.02 gives 50 steps. In slow motion 240 frames last 4 s, which at scale 0.05 is 0.2 s
    // of game time, so 10 steps. The hitch of 1 s is cut to 1/3 s, about 16.7 steps, hence 16 or
    // 17.
    const Case cases[] = {
        {"60 fps, 1 s", 60, 1.0 / 60, 1.0f, 0.02f, 1.0f, 50, 50},
        {"slow motion", 240, 1.0 / 60, 0.05f, 0.02f, 0.2f, 10, 10},
        {"slow motion, fine steps", 240, 1.0 / 60, 0.05f, 0.001f, 0.2f, 199, 201},
        {"paused", 100, 1.0 / 60, 0.0f, 0.02f, 0.0f, 0, 0},
        {"one long hitch", 1, 1.0, 1.0f, 0.02f, 1.0f / 3.0f, 16, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e; // fresh clock per case
        Time::SetTimeScale(c.timeScale);
        Time::SetFixedDeltaTime(c.fixedStep);
        GameObject* go = GameObject::Create("clock");
        auto* p = go->AddComponent<Probe>(journal, "clock");
        bool fixedReadsStep = true, fixedTimeMatches = true;
        p->onFixedUpdate = [&] {
            // Inside FixedUpdate, deltaTime and time must read as the fixed step and the fixed
            // clock. `&=` keeps a single bad call visible after the run.
            fixedReadsStep &= Time::deltaTime() == Time::fixedDeltaTime() && Time::inFixedTimeStep();
            fixedTimeMatches &= Time::time() == Time::fixedTime();
        };
        float lastDelta = -1, lastUnscaled = -1;
        bool updateOutsideFixed = true;
        p->onUpdate = [&] {
            lastDelta = Time::deltaTime();
            lastUnscaled = Time::unscaledDeltaTime();
            updateOutsideFixed &= !Time::inFixedTimeStep();
        };
        for (int i = 0; i < c.frames; ++i)
            e.Tick(c.delta);

        EXPECT_NEAR(Time::time(), c.time, 1e-4f);
        EXPECT_GE(p->fixedUpdates, c.minFixed);
        EXPECT_LE(p->fixedUpdates, c.maxFixed);
        EXPECT_EQ(p->updates, c.frames);
        EXPECT_TRUE(fixedReadsStep);
        EXPECT_TRUE(fixedTimeMatches);
        EXPECT_TRUE(updateOutsideFixed);
        // The cap does not touch the unscaled clock: the hitch adds a full second here but 1/3 s
        // to game time.
        EXPECT_NEAR(Time::unscaledTime(), c.frames * c.delta, 1e-4);
        EXPECT_FLOAT_EQ(lastUnscaled, static_cast<float>(c.delta));
        EXPECT_NEAR(lastDelta, std::min(c.delta * c.timeScale, 1.0 / 3.0), 1e-6);
        EXPECT_LE(Time::fixedTime(), Time::time() + 1e-6f);
        EXPECT_EQ(Time::frameCount(), c.frames);
    }
}

TEST_F(TimeTest, FineStepCountTracksGameTime) {
    Time::SetTimeScale(0.05f);
    Time::SetFixedDeltaTime(0.001f);
    Probe* p = Spawn("p");
    for (int frames : {7, 50, 133}) {
        Tick(frames);
        // The first 7 frames give 7/60 * 0.05 = 0.00583 s, or 5.8 steps, so 5 or 6 calls pass.
        // Counts carry on through the loop, so a drift that builds up would show.
        EXPECT_NEAR(p->fixedUpdates, Time::time() / 0.001f, 1.0f) << "after " << frames;
    }
}

TEST_F(TimeTest, BadClockSettingsFallBackToSafeValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Time::SetTimeScale(-2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(nan);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Back to 1, or the zero game time checked at the end would say nothing about the bad deltas.
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0);
    Time::SetFixedDeltaTime(-1);
    Time::SetFixedDeltaTime(nan);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::SetMaximumDeltaTime(0.001f); // never below the fixed step
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.02f);
    Time::SetFixedDeltaTime(0.5f); // the cap follows a larger step
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.5f);

    // Negative, infinite and NaN deltas count as frames but add no time to either clock.
    Tick(1, -1.0);
    Tick(1, std::numeric_limits<double>::infinity());
    Tick(1, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::unscaledTime(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 3);
}

} // namespace
} // namespace engine::test
