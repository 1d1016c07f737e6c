#pragma once

#include "engine/content/FieldsFwd.h"

#include <memory>
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

// On an animation state: a while after the state starts, re-rolls an integer parameter (and may
// give a trigger), so idles vary. Once the parameter holds stopValue it is left alone.
class AutoRandomValue : public engine::StateMachineBehaviour {
public:
    static void Describe(engine::Fields<AutoRandomValue>& f);

    std::string valueParameter;
    // Both inclusive.
    int minValue = 0;
    int maxValue = 0;
    int stopValue = 0;
    // May be empty.
    std::string transitionParameter;
    // Fraction of the state's length before the roll.
    float percentCompleteBeforeCallTrigger = 0;
    bool shouldStop = false;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateMachineExit(engine::Animator& animator, int stateMachinePathHash) override;
    void OnEnable() { shouldStop = false; }
    void OnDisable() { shouldStop = true; }

    // The scheduled roll: a new value unless told to stop or already at the stop value.
    void Roll(engine::Animator& animator);

private:
    // The scheduled roll runs on the animator and checks this first: the behaviour goes away
    // with its controller binding, which the animator may outlive.
    std::shared_ptr<AutoRandomValue*> self_ = std::make_shared<AutoRandomValue*>(this);
};
