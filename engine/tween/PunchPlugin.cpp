/*
 * Plays a vector as a series of eased swings around its starting value, ending back on it. The
 * constructor fixes offsets and segment lengths in two vectors of equal size, Startup records the
 * base value, and Apply finds the segment from scratch, so time may jump either way.
 */
#include "engine/tween/PunchPlugin.h"

#include <algorithm>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/tween/TweenData.h"

namespace engine::detail {

PunchPlugin::PunchPlugin(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 punch,
                         float duration, int vibrato, float elasticity)
    : getter_(std::move(getter)), setter_(std::move(setter)) {
    const float e = Mathf::Clamp01(elasticity);
    // At least two segments, since the first waypoint is the punch and the last is zero.
    const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    const float total = static_cast<float>(n * (n + 1) / 2);
    durations_.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        durations_.push_back(duration * static_cast<float>(i + 1) / total);
    }
    const float strength = punch.magnitude();
    const float step = strength / static_cast<float>(n);
    float s = strength;
    waypoints_.reserve(static_cast<std::size_t>(n));
    waypoints_.push_back(punch);
    s -= step;
    for (int i = 1; i < n - 1; ++i) {
        // With strength 10, n = 4 and e = 0.5, the offsets run 10, -3.75, 5, 0: elasticity shrinks
        // only the swings opposite to the punch.
        waypoints_.push_back(i % 2 == 1 ? -Vector3::ClampMagnitude(punch, s * e)
                                        : Vector3::ClampMagnitude(punch, s));
        s -= step;
    }
    waypoints_.push_back(Vector3::zero());
}

bool PunchPlugin::Startup(TweenData& t) {
    start_ = getter_();
    t.ease = Ease::OutQuad;
    t.customEase = nullptr;
    return true;
}

void PunchPlugin::Apply(const TweenData& t, float time, float /*duration*/, int /*cycles*/) {
    const std::size_t count = durations_.size();
    std::size_t i = 0;
    float segmentStart = 0.0f;
    // Stops at the last segment, so a time past the end stays there and the clamp below finishes
    // at offset 0.
    while (i + 1 < count && time >= segmentStart + durations_[i]) {
        segmentStart += durations_[i];
        ++i;
    }
    const float local = std::clamp(time - segmentStart, 0.0f, durations_[i]);
    const Vector3 from = i == 0 ? Vector3::zero() : waypoints_[i - 1];
    const Vector3 to = waypoints_[i];
    const float k = EaseAt(t, local, durations_[i]);
    setter_(start_ + from + (to - from) * k);
}

} // namespace engine::detail
