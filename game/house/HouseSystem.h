#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/data/HouseSystemTexture.h"
#include "game/house/ItemRoom.h"

// The room in the scene: puts every item at its saved level and raises an item when a card is
// bought. Its object is shown only while the room screen is open.
class HouseSystem : public engine::Behaviour {
public:
    static void Describe(engine::Fields<HouseSystem>& f);

    std::vector<engine::Ref<ItemRoom>> ItemRooms; // by item id
    engine::AssetRef<::HouseSystemTexture> houseSystemUI;

    void Start() override { Init(); }
    void Init();
    // A card was paid for: the item goes one level up, saved no higher than its last icon.
    void OnEventUpgradeItem(int32_t id);
    // Levels of an item as its icon row counts them; 0 for an unknown item.
    int32_t LevelCount(int32_t id) const;
};
