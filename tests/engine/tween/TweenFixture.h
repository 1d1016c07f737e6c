#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace engine::test {

// One manager, one float target and an event log; Step() is one Normal update.
class TweenFixture : public ::testing::Test {
protected:
    void Step(float dt) { manager.Update(UpdateType::Normal, dt, dt); }

    // 0 -> end over duration, on `value`, counting setter calls.
    Tween FloatTo(float end, float duration) {
        return manager.To<float>([this] { return value; },
                                 [this](float v) {
                                     value = v;
                                     ++writes;
                                 },
                                 end, duration);
    }

    // Logs start/stepComplete/complete/kill as S/P/C/K into `events`.
    template <class H> H Record(H tween) {
        return tween.OnStart([this] { events += 'S'; })
            .OnStepComplete([this] { events += 'P'; })
            .OnComplete([this] { events += 'C'; })
            .OnKill([this] { events += 'K'; });
    }

    std::string TakeEvents() {
        std::string out;
        out.swap(events);
        return out;
    }

    TweenManager manager;
    float value = 0.0f;
    int writes = 0;
    std::string events;
};

} // namespace engine::test
