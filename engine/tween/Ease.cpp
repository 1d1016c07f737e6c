/*
 * Turns a playing time into eased progress, where 0 is the start of a change and 1 its end.
 * EvaluateEase divides time by duration and picks one formula per curve; Bounce goes through its
 * two helpers, and Elastic takes height and phase from ElasticShape. Nothing is stored between
 * calls. The InOut curves pass through 0.5 at half time, where their In and Out halves meet.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal steepness, shifted so that neighbours meet at 1: the first ends at u = 1
// / 2.75 with 7.5625 / 7.5625 = 1, and the second dips to 0.75 and returns to 1. Changing one
// constant alone leaves a jump between arcs.
float OutBounce(float u) {
    if (u < 1.0f / 2.75f) {
        return 7.5625f * u * u;
    }
    if (u < 2.0f / 2.75f) {
        u -= 1.5f / 2.75f;
        return 7.5625f * u * u + 0.75f;
    }
    if (u < 2.5f / 2.75f) {
        u -= 2.25f / 2.75f;
        return 7.5625f * u * u + 0.9375f;
    }
    u -= 2.625f / 2.75f;
    return 7.5625f * u * u + 0.984375f;
}

// Plays OutBounce backwards in both time and value, so InBounce(0) is 1 - OutBounce(1) = 0.
float InBounce(float u) {
    return 1.0f - OutBounce(1.0f - u);
}

// Amplitude below 1 cannot reach the end value, so it is raised to 1 with a quarter-period
// phase; otherwise the phase makes the curve start at 0.
void ElasticShape(float amplitude, float period, float& a, float& sigma) {
    if (amplitude < 1.0f) {
        a = 1.0f;
        sigma = period / 4.0f;
    } else {
        a = amplitude;
        // The phase is in the same time unit as period. An amplitude from 1 up keeps the asin
        // argument within 0..1, and at exactly 1 this gives period / 4, matching the other branch.
        sigma = period / kTwoPi * std::asin(1.0f / amplitude);
    }
}

} // namespace

float EvaluateEase(Ease ease, float time, float duration, float overshoot, float period) {
    // Written as a negated test so that a NaN duration also returns 1 before the division.
    if (!(duration > 0.0f)) {
        return 1.0f;
    }
    // u is not clamped, so time is expected within 0..duration: InCirc, for one, takes the root of
    // a negative number once u passes 1.
    const float u = time / duration;
    switch (ease) {
    case Ease::Linear:
        return u;
    case Ease::InSine:
        return -std::cos(u * kHalfPi) + 1.0f;
    case Ease::OutSine:
        return std::sin(u * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * u) - 1.0f);
    case Ease::InQuad:
        return u * u;
    case Ease::Unset:
    case Ease::OutQuad:
        return -u * (u - 2.0f);
    case Ease::InOutQuad: {
        if (u < 0.5f) {
            return 2.0f * u * u;
        }
        const float v = 1.0f - u;
        return 1.0f - 2.0f * v * v;
    }
    case Ease::InCubic:
        return u * u * u;
    case Ease::OutCubic: {
        const float v = u - 1.0f;
        return v * v * v + 1.0f;
    }
    case Ease::InOutCubic: {
        // The factor 4 makes this half end at 0.5, as 4 * 0.125; the quartic and quintic use 8 and
        // 16 for the same reason.
        if (u < 0.5f) {
            return 4.0f * u * u * u;
        }
        const float v = u - 1.0f;
        return 4.0f * v * v * v + 1.0f;
    }
    case Ease::InQuart:
        return u * u * u * u;
    case Ease::OutQuart: {
        const float v = u - 1.0f;
        return 1.0f - v * v * v * v;
    }
    case Ease::InOutQuart: {
        if (u < 0.5f) {
            return 8.0f * u * u * u * u;
        }
        const float v = u - 1.0f;
        return 1.0f - 8.0f * v * v * v * v;
    }
    case Ease::InQuint:
        return u * u * u * u * u;
    case Ease::OutQuint: {
        const float v = u - 1.0f;
        return v * v * v * v * v + 1.0f;
    }
    case Ease::InOutQuint: {
        if (u < 0.5f) {
            return 16.0f * u * u * u * u * u;
        }
        const float v = u - 1.0f;
        return 16.0f * v * v * v * v * v + 1.0f;
    }
    case Ease::InExpo:
        // The formula gives 2^-10, about 0.001, at time 0, so the exact start is returned
        // separately.
        return time == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (u - 1.0f));
    case Ease::OutExpo:
        return time == duration ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * u);
    case Ease::InOutExpo: {
        if (time == 0.0f) {
            return 0.0f;
        }
        if (time == duration) {
            return 1.0f;
        }
        if (u < 0.5f) {
            return 0.5f * std::pow(2.0f, 20.0f * u - 10.0f);
        }
        return 0.5f * (2.0f - std::pow(2.0f, -20.0f * u + 10.0f));
    }
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - u * u);
    case Ease::OutCirc: {
        const float v = u - 1.0f;
        return std::sqrt(1.0f - v * v);
    }
    case Ease::InOutCirc: {
        float v = u * 2.0f;
        if (v < 1.0f) {
            return -0.5f * (std::sqrt(1.0f - v * v) - 1.0f);
        }
        v -= 2.0f;
        return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
    }
    case Ease::InElastic: {
        if (time == 0.0f) {
            return 0.0f;
        }
        if (u == 1.0f) {
            return 1.0f;
        }
        const float p = period == 0.0f ? duration * 0.3f : period;
        float a = 0.0f;
        float sigma = 0.0f;
        ElasticShape(overshoot, p, a, sigma);
        const float v = u - 1.0f;
        return -(a * std::pow(2.0f, 10.0f * v) * std::sin((v * duration - sigma) * kTwoPi / p));
    }
    case Ease::OutElastic: {
        if (time == 0.0f) {
            return 0.0f;
        }
        if (u == 1.0f) {
            return 1.0f;
        }
        const float p = period == 0.0f ? duration * 0.3f : period;
        float a = 0.0f;
        float sigma = 0.0f;
        ElasticShape(overshoot, p, a, sigma);
        return a * std::pow(2.0f, -10.0f * u) * std::sin((u * duration - sigma) * kTwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
        if (time == 0.0f) {
            return 0.0f;
        }
        float v = u * 2.0f;
        if (v == 2.0f) {
            return 1.0f;
        }
        const float p = period == 0.0f ? duration * (0.3f * 1.5f) : period;
        float a = 0.0f;
        float sigma = 0.0f;
        ElasticShape(overshoot, p, a, sigma);
        // Moves v to -1..1, so that the swing is widest around half time. At v = 0 the wave is -1
        // / a, and both formulas below give 0.5.
        v -= 1.0f;
        const float wave = std::sin((v * duration - sigma) * kTwoPi / p);
        if (v < 0.0f) {
            return -0.5f * (a * std::pow(2.0f, 10.0f * v) * wave);
        }
        return a * std::pow(2.0f, -10.0f * v) * wave * 0.5f + 1.0f;
    }
    case Ease::InBack:
        // With overshoot 1.70158 the result is below 0 until u reaches about 0.63; at 0.5 it is
        // about -0.088.
        return u * u * ((overshoot + 1.0f) * u - overshoot);
    case Ease::OutBack: {
        const float v = u - 1.0f;
        return v * v * ((overshoot + 1.0f) * v + overshoot) + 1.0f;
    }
    case Ease::InOutBack: {
        const float s = overshoot * 1.525f;
        float v = u * 2.0f;
        if (v < 1.0f) {
            return 0.5f * (v * v * ((s + 1.0f) * v - s));
        }
        v -= 2.0f;
        return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
    }
    case Ease::InBounce:
        return InBounce(u);
    case Ease::OutBounce:
        return OutBounce(u);
    case Ease::InOutBounce:
        return u < 0.5f ? InBounce(u * 2.0f) * 0.5f : OutBounce(u * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // Every enumerator returns inside the switch, so only a value cast from outside the
    // enumeration gets here, and it eases linearly.
    return u;
}

} // namespace engine
