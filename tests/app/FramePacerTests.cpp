#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

// Frames started in `span` of simulated time when each frame's work takes `work`.
int FramesIn(FramePacer& pacer, FramePacer::Clock::duration work, FramePacer::Clock::duration span) {
    FramePacer::Clock::time_point now{};
    const auto end = now + span;
    int frames = 0;
    for (;;) {
        now += pacer.Wait(now);
        if (now >= end)
            return frames;
        ++frames;
        now += work;
    }
}

TEST(FramePacer, HoldsTheCapWithoutBurstsAfterSlowFrames) {
    struct Case {
        int cap;
        microseconds work;
        int frames; // in 10 simulated seconds
    };
    const Case cases[] = {
        {60, microseconds(500), 600},   // the idle lobby
        {60, microseconds(16000), 600}, // just inside a frame
        {144, microseconds(2000), 1440}, {30, microseconds(100), 300},
        {60, microseconds(25000), 400}, // slower than the cap: as fast as it can, no more
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.cap);
        EXPECT_NEAR(FramesIn(pacer, c.work, seconds(10)), c.frames, 1) << c.cap << " fps, " << c.work.count();
    }
}

TEST(FramePacer, AStallIsNotMadeUpAndACapChangeTakesHoldAtOnce) {
    FramePacer pacer(60);
    FramePacer::Clock::time_point now{};
    now += pacer.Wait(now);
    now += milliseconds(500); // a stall (window dragged)
    // The next frames keep their spacing instead of rushing to catch up.
    EXPECT_EQ(pacer.Wait(now), FramePacer::Clock::duration{0});
    EXPECT_GT(pacer.Wait(now + microseconds(100)), milliseconds(16));

    FramePacer changed(60);
    changed.SetCap(120);
    EXPECT_NEAR(FramesIn(changed, microseconds(500), seconds(10)), 1200, 1);
    changed.SetCap(0);
    EXPECT_EQ(changed.Wait({}), FramePacer::Clock::duration{0}) << "off";
}

} // namespace
