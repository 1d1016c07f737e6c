/*
 * Binds this tab's card list to content, after the base class's shared fields.
 */
#include "game/ui/screens/shop/TabContentSkin.h"

#include "game/ui/screens/shop/ShopCharacter.h"

void TabContentSkin::Describe(engine::Fields<TabContentSkin>& f) {
    TabEquipmentCharacter::Describe(f);
    f.Field("listItems", &TabContentSkin::listItems);
}
