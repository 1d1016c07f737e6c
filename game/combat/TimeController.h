#pragma once

#include "engine/core/Behaviour.h"

// The slow-motion controller of the last shot.
class TimeController : public engine::Behaviour {
public:
    float slowdownValue = 0.05f;
    float slowdownLength = 5;
};
