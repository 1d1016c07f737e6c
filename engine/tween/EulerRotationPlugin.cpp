/*
 * Tweens a rotation by adding a growing share of an Euler-angle change to a fixed start. Startup
 * reads the getter once and stores start_ and change_; Apply writes from those two, so Startup has
 * to run first, and outside changes to the rotation are overwritten.
 */
#include "engine/tween/EulerRotationPlugin.h"

#include <cmath>
#include <utility>

#include "engine/tween/TweenData.h"

namespace engine::detail {

namespace {

// C fmod keeps the sign; a full turn written as exactly 360 stays a full turn.
float WrapEnd(float angle) {
    return std::fabs(angle) == 360.0f ? angle : std::fmod(angle, 360.0f);
}

float ShorterWay(float change) {
    if (change > 180.0f) {
        return change - 360.0f;
    }
    if (change < -180.0f) {
        return change + 360.0f;
    }
    return change;
}

} // namespace

EulerRotationPlugin::EulerRotationPlugin(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter,
                                         Vector3 endEuler, RotateMode mode)
    : getter_(std::move(getter)), setter_(std::move(setter)), endSetting_(endEuler), mode_(mode) {}

Vector3 EulerRotationPlugin::Change(const Vector3& start, const Vector3& end, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) {
        return end - start;
    }
    // From 350 to 370 the end wraps to 10, the raw change is -340, and the shorter way is +20.
    return {ShorterWay(WrapEnd(end.x) - start.x), ShorterWay(WrapEnd(end.y) - start.y),
            ShorterWay(WrapEnd(end.z) - start.z)};
}

bool EulerRotationPlugin::Startup(TweenData& t) {
    const Vector3 current = getter_().eulerAngles();
    if (t.isRelative) {
        // A relative turn is taken literally: +360 means one full spin.
        start_ = t.isFrom ? current + endSetting_ : current;
        // A relative From runs back to the current angles: with 90 set at 30, it goes from 120 to
        // 30.
        change_ = t.isFrom ? -endSetting_ : endSetting_;
        return true;
    }
    if (t.isFrom) {
        start_ = endSetting_;
        change_ = Change(endSetting_, current, mode_);
    } else {
        start_ = current;
        change_ = Change(current, endSetting_, mode_);
    }
    return true;
}

void EulerRotationPlugin::Apply(const TweenData& t, float time, float duration, int cycles) {
    // Each cycle passed in adds one whole change: eased progress 0.25 with 2 cycles gives k =
    // 2.25.
    const float k = EaseAt(t, time, duration) + static_cast<float>(cycles);
    setter_(Quaternion::Euler(start_ + change_ * k));
}

} // namespace engine::detail
