#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"

// The slow-motion controller of the last shot.
class TimeController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TimeController>& f);
    float slowdownValue = 0.05f;
    float slowdownLength = 5;
    void DoSlowMotion() {}
};
