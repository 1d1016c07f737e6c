#pragma once

#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

class Animator;

// Script attached to a controller state. Each animator gets its own instance per state. All
// callbacks run inside the animator update: OnStateEnter on the update in which the state is
// first evaluated (when the transition into it starts), OnStateUpdate on each later update
// while it plays, OnStateExit on the update in which the transition out of it finishes.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour();

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                              int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                               int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {}
    // On behaviours of a sub-state machine, when a transition goes in through its Entry (a
    // transition to the machine) or out through its Exit node; a direct transition from an inner
    // state to an outside state raises neither. Both run when that transition starts.
    virtual void OnStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineExit(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
};

} // namespace engine
