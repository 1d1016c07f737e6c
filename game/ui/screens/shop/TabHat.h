/*
 * Refills the weapon cards from the shop data on every Init, whether or not the base class moves
 * the pages home, and exposes the same cards through Cards().
 */
#pragma once

#include "game/ui/screens/shop/ItemHat.h"
#include "game/ui/screens/shop/TabEquipmentCharacter.h"

// The weapon skins' tab.
class TabHat : public TabEquipmentCharacter {
public:
    static void Describe(engine::Fields<TabHat>& f);
    std::vector<engine::Ref<ItemHat>> listItemHats;

    void Init(const std::vector<DataShop>& listData, bool isRestPosTab) override {
        TabEquipmentCharacter::Init(listData, isRestPosTab);
        FillCards(TypeEquipment::WEAPON, listData);
    }
    std::vector<ItemSkinShop*> Cards() const override { return CardsOf(listItemHats); }
};
