#pragma once

#include <functional>

namespace engine {

// Easing curves. Unset stands for "the default of whatever it is set on": OutQuad for
// tweeners, Linear for sequences.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A user curve: normalised time in [0, 1] to eased progress (1 means the end value).
using EaseCurve = std::function<float(float)>;

// The shared default for Back overshoot and Elastic amplitude.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress at `time` of `duration`, in float arithmetic. overshootOrAmplitude drives the
// Back family (overshoot) and the Elastic family (amplitude); period only the Elastic family,
// where 0 picks 0.3 * duration (0.45 * duration for InOut). A duration <= 0 gives 1.
float EvaluateEase(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
                   float period = 0.0f);

} // namespace engine
