/*
 * Declares the shop card whose Init override binds it to BULLET.
 */
#pragma once

#include "game/ui/screens/shop/ItemSkinShop.h"

// A bullet skin's card.
class ItemSkin : public ItemSkinShop {
public:
    static void Describe(engine::Fields<ItemSkin>& f);
    void Init(const DataShop& data) override;
};
