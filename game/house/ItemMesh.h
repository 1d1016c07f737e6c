#pragma once

#include <vector>

#include "engine/content/FieldsFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/house/ItemRoom.h"

// An item with one model per level: only the model of the current level is shown.
class ItemMesh : public ItemRoom {
public:
    static void Describe(engine::Fields<ItemMesh>& f);

    std::vector<engine::Ref<engine::GameObject>> meshesList;
    int32_t level = 0;

    int32_t GetMaxLevel() const override { return static_cast<int32_t>(meshesList.size()) - 1; }
    // A level past the list keeps the current look and says so.
    void SetLevel(int32_t level) override;
};
