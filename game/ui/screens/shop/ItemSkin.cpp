/*
 * Sets up a shop card through the base Init, then binds it to BULLET.
 */
#include "game/ui/screens/shop/ItemSkin.h"

#include "game/ui/screens/shop/ShopCharacter.h"

void ItemSkin::Init(const DataShop& data) {
    ItemSkinShop::Init(data);
    InitKind(data, TypeEquipment::BULLET);
}

void ItemSkin::Describe(engine::Fields<ItemSkin>& f) {
    ItemSkinShop::Describe(f);
}
