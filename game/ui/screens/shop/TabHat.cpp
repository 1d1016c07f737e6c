/*
 * Adds listItemHats to the content fields described by the base tab.
 */
#include "game/ui/screens/shop/TabHat.h"

#include "game/ui/screens/shop/ShopCharacter.h"

void TabHat::Describe(engine::Fields<TabHat>& f) {
    TabEquipmentCharacter::Describe(f);
    f.Field("listItemHats", &TabHat::listItemHats);
}
