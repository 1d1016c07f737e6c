/*
 * Adds HouseSystem to the component registry under its class name.
 */
#include "game/house/HouseRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "game/house/HouseSystem.h"

void RegisterHouseComponents(engine::ComponentRegistry& r) {
    r.Register<HouseSystem>("HouseSystem");
}
