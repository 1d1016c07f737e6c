#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// xorshift128 generator; one per engine so a seed replays a whole run.
class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 0x5eed1234u) { InitState(seed); }
    void InitState(uint32_t seed);
    uint32_t NextUInt();
    // [min, max) for min < max; min when equal; (max, min] when min > max.
    int Range(int min, int max);
    // [min, max], both ends included.
    float Range(float min, float max);
    float value(); // [0, 1]
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Vector2 insideUnitCircle();

private:
    uint32_t s_[4];
};

// The engine's random facade over the running engine's generator.
struct Random {
    static void InitState(uint32_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
};

} // namespace engine
