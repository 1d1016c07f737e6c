/*
 * Enters the pet components and the two animator state behaviours in their registries under fixed
 * names; PetTemplateRules searches content for three of these strings, so a rename must be made in
 * both places.
 */
#include "game/enemies/pets/PetRegistration.h"

#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/content/ComponentRegistry.h"
#include "game/enemies/pets/AutoRandomValue.h"
#include "game/enemies/pets/Character.h"
#include "game/enemies/pets/PetController.h"
#include "game/enemies/pets/WeightAdjustor.h"

void RegisterPetComponents(engine::ComponentRegistry& r) {
    r.Register<PetController>("PetController");
    r.Register<Character>("Character");
}

void RegisterPetStateBehaviours(engine::StateMachineBehaviourRegistry& r) {
    r.Register<AutoRandomValue>("AutoRandomValue");
    r.Register<WeightAdjustor>("WeightAdjustor");
}
