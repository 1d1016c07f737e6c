/*
 * Turns real frame time into scaled, capped game time and hands out the fixed steps that fit into
 * it, carrying any remainder to later frames.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameClock::BeginFrame(double realDelta) {
    // Written as a negated comparison so that NaN also becomes 0.
    if (!(realDelta >= 0) || !std::isfinite(realDelta))
        realDelta = 0;
    unscaledDeltaTime_ = realDelta;
    unscaledTime_ += realDelta;
    // The cap applies to the scaled value ("maximum value of deltaTime").
    deltaTime_ = std::min(realDelta * timeScale_, static_cast<double>(maximumDeltaTime_));
    time_ += deltaTime_;
    inFixedStep_ = false;
}

bool FrameClock::NextFixedStep() {
    // A tiny tolerance keeps 50 steps of 0.02 inside one second of 1/60 frames.
    const double step = fixedDeltaTime_;
    // With 1/60 frames and a 0.02 step, the first frame (0.0167) runs no step and the second
    // (0.0333) runs one.
    if (fixedTime_ + step <= time_ + 1e-9) {
        fixedTime_ += step;
        inFixedStep_ = true;
        return true;
    }
    inFixedStep_ = false;
    return false;
}

void FrameClock::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0)
        scale = 0;
    timeScale_ = scale;
}

void FrameClock::SetFixedDeltaTime(float step) {
    if (!std::isfinite(step) || step <= 0)
        return;
    fixedDeltaTime_ = std::max(step, 0.0001f);
    // The cap never drops below one step.
    maximumDeltaTime_ = std::max(maximumDeltaTime_, fixedDeltaTime_);
}

void FrameClock::SetMaximumDeltaTime(float cap) {
    if (!std::isfinite(cap) || cap <= 0)
        return;
    maximumDeltaTime_ = std::max(cap, fixedDeltaTime_);
}

} // namespace engine
