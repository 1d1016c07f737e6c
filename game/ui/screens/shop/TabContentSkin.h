/*
 * Refills the bullet cards from the shop data on every Init, whether or not the base class moves
 * the pages home, and exposes the same cards through Cards().
 */
#pragma once

#include "game/ui/screens/shop/ItemSkin.h"
#include "game/ui/screens/shop/TabEquipmentCharacter.h"

// The bullet skins' tab.
class TabContentSkin : public TabEquipmentCharacter {
public:
    static void Describe(engine::Fields<TabContentSkin>& f);
    std::vector<engine::Ref<ItemSkin>> listItems;

    void Init(const std::vector<DataShop>& listData, bool isRestPosTab) override {
        TabEquipmentCharacter::Init(listData, isRestPosTab);
        FillCards(TypeEquipment::BULLET, listData);
    }
    std::vector<ItemSkinShop*> Cards() const override { return CardsOf(listItems); }
};
