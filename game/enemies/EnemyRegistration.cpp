#include "game/enemies/EnemyRegistration.h"

#include "game/enemies/hostages/HostageRegistration.h"
#include "game/enemies/monsters/MonsterRegistration.h"
#include "game/enemies/parts/PartRegistration.h"
#include "game/enemies/pets/PetRegistration.h"

void RegisterEnemyComponents(engine::ComponentRegistry& r) {
    RegisterMonsterComponents(r);
    RegisterHostageComponents(r);
    RegisterPetComponents(r);
    RegisterPartComponents(r);
}

void RegisterEnemyStateBehaviours(engine::StateMachineBehaviourRegistry& r) {
    RegisterPetStateBehaviours(r);
}
