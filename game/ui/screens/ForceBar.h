#pragma once

#include <vector>

#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// The win screen's multiplier bar: a handle runs back and forth over segments that pay 2, 3, 6,
// 3 and 2 times; the segment under the handle is the multiplier.
class ForceBar : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ForceBar>& f);

    engine::Ref<engine::RectTransform> handle;
    float MaxPosition = 0;
    float MinPosition = 0;
    std::vector<int> values{2, 3, 6, 3, 2};
    // The handle's back-and-forth: seconds for one sweep across the bar.
    float sweepSeconds = 0.9f;
    bool running = true;

    void OnEnable() override;
    void Update() override;
    int GetValue() const;
    void StopRunning() { running = false; }

private:
    float phase_ = 0; // 0..2: out and back
};
