/*
 * Sets a layer's weight on each state update from the Animator's Run flag, which
 * PetController::Update sets for pets.
 */
#include "game/enemies/pets/WeightAdjustor.h"

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "game/enemies/pets/CharacterAnimatorHashedKey.h"

void WeightAdjustor::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& /*stateInfo*/,
                                   int layerIndex) {
    const bool running =
        animator.GetBool(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run));
    const bool legLayer = layerIndex == layerIndexLeg;
    // With leg layer 2, running gives layer 2 weight 1 and other layers 0; not running gives the
    // reverse.
    animator.SetLayerWeight(layerIndex, running == legLayer ? 1.0f : 0.0f);
}

void WeightAdjustor::Describe(engine::Fields<WeightAdjustor>& f) {
    f.Field("layerIndexLeg", &WeightAdjustor::layerIndexLeg);
}
