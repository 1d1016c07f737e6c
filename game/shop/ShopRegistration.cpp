/*
 * Adds SkinCharacterController to the component registry under its own class name.
 */
#include "game/shop/ShopRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "game/shop/SkinCharacterController.h"

void RegisterShopComponents(engine::ComponentRegistry& r) {
    r.Register<SkinCharacterController>("SkinCharacterController");
}
