/*
 * Enters the player's component classes in the registry it is handed, each under a string equal to
 * its class name.
 */
#include "game/combat/player/PlayerRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/combat/player/AimArea.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/Scope.h"

void RegisterPlayerComponents(engine::ComponentRegistry& r) {
    r.Register<PlayerController>("PlayerController");
    r.Register<Scope>("Scope");
    r.Register<AimArea>("AimArea");
}
