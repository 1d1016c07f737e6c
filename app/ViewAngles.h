#pragma once

#include "engine/math/Vector3.h"

// The camera's pitch and yaw, in degrees, that look along a direction: pitch grows looking
// down, yaw grows turning right, as the engine's Euler angles do.
struct ViewAngles {
    float pitch = 0;
    float yaw = 0;
};

// `direction` need not be of unit length; a zero direction gives (0, 0).
ViewAngles ViewAnglesAlong(const engine::Vector3& direction);
