/*
 * Moves a point towards a target like a critically damped spring, carrying the velocity from call
 * to call in currentVelocity.
 */
#include "engine/math/Vector3.h"

namespace engine {

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // Written so that NaN is caught too; the velocity stays untouched.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 however long the step.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrLength = change.sqrMagnitude();
    if (sqrLength > maxChange * maxChange) {
        change *= maxChange / std::sqrt(sqrLength);
    }
    const Vector3 clampedTarget = current - change;

    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;

    // A positive dot product means the step went past the real target, not clampedTarget.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = zero();
    }
    return output;
}

} // namespace engine
