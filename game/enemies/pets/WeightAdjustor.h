#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/anim/StateMachineBehaviour.h"

// On a running state: blends the leg layer in while the character runs and the other layers out.
// Its blending joins with the characters' animation; for now it carries its value.
class WeightAdjustor : public engine::StateMachineBehaviour {
public:
    static void Describe(engine::Fields<WeightAdjustor>& f);

    int layerIndexLeg = 2;
};
