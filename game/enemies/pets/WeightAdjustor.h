#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/anim/StateMachineBehaviour.h"

// On a running state: blends the leg layer in while the character runs and the other layers out.
class WeightAdjustor : public engine::StateMachineBehaviour {
public:
    static void Describe(engine::Fields<WeightAdjustor>& f);

    int layerIndexLeg = 2;

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
};
