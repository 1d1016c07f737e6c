#pragma once

#include "engine/content/FieldsFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/house/ItemRoom.h"

// An item that is absent at level 0 and present from level 1.
class ItemEquip : public ItemRoom {
public:
    static void Describe(engine::Fields<ItemEquip>& f);

    engine::Ref<engine::GameObject> item; // the object shown and hidden

    int32_t GetMaxLevel() const override { return 1; }
    void SetLevel(int32_t level) override { Equip(level != 0); }
    void Equip(bool isEquip) {
        if (item)
            item->SetActive(isEquip);
    }
};
