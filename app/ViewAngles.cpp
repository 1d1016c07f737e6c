/*
 * Turns a direction into degrees: (1, 0, 0) gives yaw 90.
 */
#include "app/ViewAngles.h"

#include <cmath>

#include "engine/math/Mathf.h"

ViewAngles ViewAnglesAlong(const engine::Vector3& direction) {
    if (direction.magnitude() < 1e-6f)
        return {};
    const engine::Vector3 d = direction.normalized();
    // Rounding may leave d.y just past 1, where asin gives NaN.
    return {-std::asin(engine::Mathf::Clamp(d.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg,
            std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg};
}
