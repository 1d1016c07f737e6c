#pragma once

namespace engine {

// `count` particles at `time` into each cycle, repeated `cycles` times `repeatInterval` apart.
struct ParticleBurst {
    float time = 0;
    int count = 30;
    int cycles = 1;
    float repeatInterval = 0.01f;
};

} // namespace engine
