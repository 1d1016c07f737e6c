#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

void RandomGenerator::InitState(uint32_t seed) {
    // Spread the seed over the four words the way the engine's generator does (MT-style init).
    s_[0] = seed;
    s_[1] = s_[0] * 1812433253u + 1;
    s_[2] = s_[1] * 1812433253u + 1;
    s_[3] = s_[2] * 1812433253u + 1;
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0)
        s_[3] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

int RandomGenerator::Range(int min, int max) {
    if (min == max)
        return min;
    // Multiply-shift keeps the draw uniform enough without a modulo bias worth measuring.
    auto draw = [this](uint64_t span) {
        return static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32);
    };
    if (min < max)
        return static_cast<int>(min + draw(static_cast<uint64_t>(static_cast<int64_t>(max) - min)));
    return static_cast<int>(max + 1 + draw(static_cast<uint64_t>(static_cast<int64_t>(min) - max)));
}

float RandomGenerator::value() {
    return static_cast<float>(NextUInt() / 4294967295.0);
}

float RandomGenerator::Range(float min, float max) {
    const float r = min + (max - min) * value();
    // Rounding can land a hair past the far end; both ends belong to the range.
    return min <= max ? std::clamp(r, min, max) : std::clamp(r, max, min);
}

Vector3 RandomGenerator::onUnitSphere() {
    // Uniform on the sphere: z uniform in [-1,1], angle uniform.
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 6.2831853f);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 RandomGenerator::insideUnitSphere() {
    Vector3 d = onUnitSphere();
    float r = std::cbrt(value());
    return {d.x * r, d.y * r, d.z * r};
}

Vector2 RandomGenerator::insideUnitCircle() {
    float a = Range(0.0f, 6.2831853f);
    float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

namespace {
RandomGenerator& Gen() {
    return Engine::Current().random();
}
} // namespace

void Random::InitState(uint32_t seed) {
    Gen().InitState(seed);
}
int Random::Range(int min, int max) {
    return Gen().Range(min, max);
}
float Random::Range(float min, float max) {
    return Gen().Range(min, max);
}
float Random::value() {
    return Gen().value();
}
Vector3 Random::insideUnitSphere() {
    return Gen().insideUnitSphere();
}
Vector3 Random::onUnitSphere() {
    return Gen().onUnitSphere();
}
Vector2 Random::insideUnitCircle() {
    return Gen().insideUnitCircle();
}

} // namespace engine
