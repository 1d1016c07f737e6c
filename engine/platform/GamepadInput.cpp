/*
 * Turns raw stick and trigger readings into the filtered state that the getters return, with a
 * static slot behind Current().
 */
#include "engine/platform/GamepadInput.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
GamepadInput*& Slot() {
    static GamepadInput* current = nullptr;
    return current;
}

float Clean(float v, float lo, float hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}
} // namespace

GamepadInput::GamepadInput() : previous_(Slot()) {
    Slot() = this;
}

GamepadInput::~GamepadInput() {
    if (Slot() == this)
        Slot() = previous_;
}

GamepadInput* GamepadInput::Current() {
    return Slot();
}

void GamepadInput::SetStick(const Vector2& raw) {
    const Vector2 v(Clean(raw.x, -1.0f, 1.0f), Clean(raw.y, -1.0f, 1.0f));
    // The cap is for corners: (1, 1) measures about 1.41. The scale below divides by the uncapped
    // length, so that corner becomes about (0.71, 0.71), a vector of length 1.
    const float length = std::min(1.0f, std::sqrt(v.x * v.x + v.y * v.y));
    if (length <= kDeadZone) {
        stick_ = Vector2(0, 0);
        return;
    }
    // Radial dead zone: the direction is kept, the travel past the zone spans 0..1.
    const float scale = (length - kDeadZone) / (1.0f - kDeadZone) / std::sqrt(v.x * v.x + v.y * v.y);
    stick_ = Vector2(v.x * scale, v.y * scale);
}

void GamepadInput::SetTrigger(float raw) {
    const float v = Clean(raw, 0.0f, 1.0f);
    // Two thresholds stop flicker: at 0.4 a held trigger stays held and a released one stays
    // released.
    if (triggerHeld_ ? v < kTriggerRelease : v > kTriggerPress)
        triggerHeld_ = !triggerHeld_;
}

void GamepadInput::Release() {
    stick_ = Vector2(0, 0);
    triggerHeld_ = false;
}

} // namespace engine
