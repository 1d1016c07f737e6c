#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// One live particle, in world space.
struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    float size = 1;
    Color color = Color::white();
    float age = 0;
    float lifetime = 1;
};

} // namespace engine
