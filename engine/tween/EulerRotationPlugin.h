#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/TweenPlugin.h"

namespace engine::detail {

// Rotation driven by Euler angles over a quaternion getter/setter. The start is the current
// eulerAngles (0..360 per axis); each write is Quaternion::Euler(start + change * k).
class EulerRotationPlugin final : public TweenPlugin {
public:
    EulerRotationPlugin(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, Vector3 endEuler,
                        RotateMode mode);

    bool Startup(TweenData& tween) override;
    void Apply(const TweenData& tween, float time, float duration, int cycles) override;

    // Per-axis change from `start` to `end` under `mode`: Fast wraps the end into (-360, 360)
    // and takes the shorter way on each axis on its own.
    static Vector3 Change(const Vector3& start, const Vector3& end, RotateMode mode);

private:
    TweenGetter<Quaternion> getter_;
    TweenSetter<Quaternion> setter_;
    Vector3 endSetting_;
    RotateMode mode_;
    Vector3 start_;
    Vector3 change_;
};

} // namespace engine::detail
