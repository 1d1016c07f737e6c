#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/TweenPlugin.h"

namespace engine::detail {

// A punch: the value runs through a chain of offsets from the start (the punch, then ever
// smaller swings of alternating sign, then back to 0). Segment i lasts D*(i+1)/sum(1..N), so
// the swings slow down, and each segment is eased on its own (OutQuad, forced at start-up).
class PunchPlugin final : public TweenPlugin {
public:
    PunchPlugin(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 punch, float duration,
                int vibrato, float elasticity);

    bool Startup(TweenData& tween) override;
    void Apply(const TweenData& tween, float time, float duration, int cycles) override;

    const std::vector<Vector3>& waypoints() const { return waypoints_; }
    const std::vector<float>& durations() const { return durations_; }

private:
    TweenGetter<Vector3> getter_;
    TweenSetter<Vector3> setter_;
    std::vector<Vector3> waypoints_; // offsets from the start
    std::vector<float> durations_;
    Vector3 start_;
};

} // namespace engine::detail
