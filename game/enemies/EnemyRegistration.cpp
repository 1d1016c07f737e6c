/*
 * Gathers the character registrations behind one entry point for components and one for animation
 * state behaviours, both filling a registry the caller owns. EnemyStateBehaviours fills its own
 * table through that same second function, so a behaviour added there reaches both.
 */
#include "game/enemies/EnemyRegistration.h"

#include "engine/anim/StateMachineBehaviourRegistry.h"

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

const engine::StateMachineBehaviourRegistry& EnemyStateBehaviours() {
    // Built once and never changed: every loader of the game's controllers reads the same table.
    static const engine::StateMachineBehaviourRegistry registry = [] {
        engine::StateMachineBehaviourRegistry r;
        RegisterEnemyStateBehaviours(r);
        return r;
    }();
    // The static outlives the call, so callers may keep this reference while the program runs.
    return registry;
}
