#pragma once

#include <chrono>
#include <optional>

// Spaces frame starts at least 1/cap apart, for window runs without vsync: the loop sleeps the
// returned time before each frame. A frame that ran long starts the next one at once but never
// makes the following ones hurry to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int cap = 60) { SetCap(cap); }
    // Frames a second at most; 0 or less switches pacing off.
    void SetCap(int cap);
    int cap() const { return cap_; }

    // How long to wait from `now` before the next frame starts.
    Clock::duration Wait(Clock::time_point now);

private:
    int cap_ = 0;
    Clock::duration period_{0};
    std::optional<Clock::time_point> next_;
};
