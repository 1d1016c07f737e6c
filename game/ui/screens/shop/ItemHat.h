/*
 * Declares the shop card whose Init override binds it to WEAPON.
 */
#pragma once

#include "game/ui/screens/shop/ItemSkinShop.h"

// A weapon skin's card.
class ItemHat : public ItemSkinShop {
public:
    static void Describe(engine::Fields<ItemHat>& f);
    void Init(const DataShop& data) override;
};
