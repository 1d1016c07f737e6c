/*
 * Hands out spaced start times by remembering the earliest moment the next frame may begin.
 */
#include "app/FramePacer.h"

#include <algorithm>

void FramePacer::SetCap(int cap) {
    if (cap == cap_)
        return;
    cap_ = cap;
    period_ = cap > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap))
                      : Clock::duration{0};
    next_.reset();
}

FramePacer::Clock::duration FramePacer::Wait(Clock::time_point now) {
    if (period_ <= Clock::duration{0})
        return Clock::duration{0};
    // With a cap of 50, calls at 0, 5 and 70 ms wait 0, 15 and 0 ms, and the next frame is due at
    // 90.
    const Clock::time_point start = next_ ? std::max(now, *next_) : now;
    next_ = start + period_;
    return start - now;
}
