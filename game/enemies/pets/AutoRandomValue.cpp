/*
 * Sets an integer animator parameter to a random value part of the way into a state. OnStateEnter
 * starts a routine on the animator, which waits, checks that the behaviour still exists and calls
 * Roll. Leaving the state machine sets shouldStop, so a roll still waiting does nothing unless a
 * state is entered again first.
 */
#include "game/enemies/pets/AutoRandomValue.h"

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace {

engine::Routine RollLater(engine::Animator* animator, std::weak_ptr<AutoRandomValue*> behaviour,
                          float delay) {
    co_await engine::RealSeconds{delay};
    // The weak pointer does not keep the behaviour alive; if it is gone by now the roll is
    // dropped.
    if (auto alive = behaviour.lock())
        (*alive)->Roll(*animator);
}

} // namespace

void AutoRandomValue::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                   int /*layerIndex*/) {
    shouldStop = false;
    // A state 2 seconds long with a fraction of 0.75 rolls 1.5 real seconds after it is entered.
    animator.StartRoutine(RollLater(&animator, self_, stateInfo.length * percentCompleteBeforeCallTrigger));
}

void AutoRandomValue::OnStateMachineExit(engine::Animator& /*animator*/, int /*stateMachinePathHash*/) {
    shouldStop = true;
}

void AutoRandomValue::Roll(engine::Animator& animator) {
    // A roll can itself draw stopValue if that lies in the range; later rolls then leave the
    // parameter alone until something else changes it.
    if (shouldStop || animator.GetInteger(valueParameter) == stopValue)
        return;
    // The upper bound is left out, hence + 1: limits 0 and 3 draw 0 to 3.
    animator.SetInteger(valueParameter, engine::Random::Range(minValue, maxValue + 1));
    if (!transitionParameter.empty())
        animator.SetTrigger(transitionParameter);
}

void AutoRandomValue::Describe(engine::Fields<AutoRandomValue>& f) {
    f.Field("valueParameter", &AutoRandomValue::valueParameter);
    f.Field("minValue", &AutoRandomValue::minValue);
    f.Field("maxValue", &AutoRandomValue::maxValue);
    f.Field("stopValue", &AutoRandomValue::stopValue);
    f.Field("transitionParameter", &AutoRandomValue::transitionParameter);
    f.Field("percentCompleteBeforeCallTrigger", &AutoRandomValue::percentCompleteBeforeCallTrigger);
    f.Field("shouldStop", &AutoRandomValue::shouldStop);
}
