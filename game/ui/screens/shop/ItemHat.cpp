/*
 * Sets up a shop card through the base Init, then puts WEAPON's id and icon over it.
 */
#include "game/ui/screens/shop/ItemHat.h"

#include "game/ui/screens/shop/ShopCharacter.h"

void ItemHat::Init(const DataShop& data) {
    ItemSkinShop::Init(data);
    InitKind(data, TypeEquipment::WEAPON);
}

void ItemHat::Describe(engine::Fields<ItemHat>& f) {
    ItemSkinShop::Describe(f);
}
