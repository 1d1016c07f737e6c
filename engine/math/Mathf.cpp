#include "engine/math/Mathf.h"

namespace engine {

float Mathf::Round(float f) {
    // Work in double so the fractional part is exact for every float.
    const double value = f;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5) {
        return static_cast<float>(floor);
    }
    if (fraction > 0.5) {
        return static_cast<float>(floor + 1.0);
    }
    return static_cast<float>(std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap stand-in for exp(-x), accurate enough over a frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never carry past the target. The strict comparison also snaps when current already
    // sits on the target, which is what the engine does.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

} // namespace engine
