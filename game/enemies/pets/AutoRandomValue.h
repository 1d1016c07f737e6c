#pragma once

#include "engine/content/FieldsFwd.h"

#include <string>

#include "engine/anim/StateMachineBehaviour.h"

// On an animation state: a while after the state starts, re-rolls an integer parameter (and may
// give a trigger), so idles vary. Its rolling joins with the characters' animation; for now it
// carries the values a controller sets on it.
class AutoRandomValue : public engine::StateMachineBehaviour {
public:
    static void Describe(engine::Fields<AutoRandomValue>& f);

    std::string valueParameter;
    // Both inclusive.
    int minValue = 0;
    int maxValue = 0;
    // Once the parameter holds this value it is left alone.
    int stopValue = 0;
    // May be empty.
    std::string transitionParameter;
    // Fraction of the state's length before the roll.
    float percentCompleteBeforeCallTrigger = 0;
    bool shouldStop = false;
};
