#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"

// The slow motion of the last shot. Shown by the monster that takes the last shot; hiding it
// brings the game back to normal speed.
class TimeController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TimeController>& f);

    // The physics step at normal speed; slow motion scales it with the game.
    static constexpr float kNormalFixedStep = 0.02f;

    float slowdownValue = 0.05f;
    float slowdownLength = 5;

    void DoSlowMotion();
    void OnDisable() override;
};
