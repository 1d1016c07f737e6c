/*
 * Converts between degrees and ground-plane headings, and copies vectors with chosen components
 * replaced.
 */
#include "game/data/VectorUlti.h"

#include <cmath>

engine::Vector3 VectorUlti::GetVectorFromAngle(float angle) {
    const float a = angle * 0.017453292f;
    return {std::cos(a), 0, std::sin(a)};
}

float VectorUlti::GetAngleFromVector(engine::Vector3 dir) {
    dir = dir.normalized();
    const float a = std::atan2(dir.z, dir.x) * 57.29578f;
    // atan2 gives -180 to 180 degrees, so a negative result gains a full turn: (0, 0, -1) gives
    // -90 and returns 270.
    return a < 0 ? a + 360 : a;
}

engine::Vector3 VectorUlti::Set(engine::Vector3 v, std::optional<float> x, std::optional<float> y,
                                std::optional<float> z) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

engine::Vector2 VectorUlti::Set(engine::Vector2 v, std::optional<float> x, std::optional<float> y) {
    return {x.value_or(v.x), y.value_or(v.y)};
}
