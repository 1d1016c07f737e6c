#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// The state of the game controllers as the game reads it: one aiming stick and one trigger,
// whichever controller moved them. The window loop writes it from its events; game code reads
// it each frame without knowing where it came from. While one exists, Current() is it.
class GamepadInput final {
public:
    // Stick travel below this counts as rest (worn sticks never quite centre).
    static constexpr float kDeadZone = 0.2f;
    // A trigger counts as held past this and as released again below kTriggerRelease.
    static constexpr float kTriggerPress = 0.5f;
    static constexpr float kTriggerRelease = 0.3f;

    GamepadInput();
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    static GamepadInput* Current();

    // Raw axes in [-1, 1] (x right, y up) and trigger travel in [0, 1]; anything else, NaN
    // included, is clamped or read as rest.
    void SetStick(const Vector2& raw);
    void SetTrigger(float raw);
    // All controllers gone: everything back to rest.
    void Release();

    // The stick with the dead zone taken out, rescaled so it still reaches 1 at full travel.
    Vector2 aimStick() const { return stick_; }
    bool triggerHeld() const { return triggerHeld_; }

private:
    Vector2 stick_;
    bool triggerHeld_ = false;
    GamepadInput* previous_ = nullptr;
};

} // namespace engine
