/*
 * Ties the name "AppInfoItem" to its component type in the given registry.
 */
#include "game/promo/PromoRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/promo/AppInfoItem.h"

void RegisterPromoComponents(engine::ComponentRegistry& registry) {
    registry.Register<AppInfoItem>("AppInfoItem");
}
