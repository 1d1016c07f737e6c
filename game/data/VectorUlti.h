#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Small vector helpers the monsters steer with: headings in the ground plane and copies with
// some components replaced.
class VectorUlti {
public:
    VectorUlti() = delete;

    // A ground-plane direction from an angle in degrees measured from +x towards +z.
    static engine::Vector3 GetVectorFromAngle(float angle);
    // The inverse: 0 to 360 degrees from +x towards +z.
    static float GetAngleFromVector(engine::Vector3 dir);

    static engine::Vector3 Set(engine::Vector3 v, std::optional<float> x = std::nullopt,
                               std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
    static engine::Vector2 Set(engine::Vector2 v, std::optional<float> x = std::nullopt,
                               std::optional<float> y = std::nullopt);

    static engine::Vector3 Move(engine::Vector3 v, engine::Vector3 direction) { return v + direction; }
    static engine::Vector2 ToVectorXZ(engine::Vector3 v) { return {v.x, v.z}; }
};
