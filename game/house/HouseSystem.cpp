/*
 * Applies saved levels to the room's items and raises them on purchase. An item's position in
 * ItemRooms is its id, both for the saved level and for its icon row, so reordering the list would
 * reassign saved progress.
 */
#include "game/house/HouseSystem.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "game/audio/SoundManager.h"
#include "game/house/HouseSystemData.h"

void HouseSystem::Init() {
    // Empty slots are skipped without shifting the ids of the items after them.
    for (std::size_t id = 0; id < ItemRooms.size(); ++id)
        if (ItemRoom* item = ItemRooms[id].get()) {
            const auto i = static_cast<int32_t>(id);
            item->SetLevel(HouseSystemData::GetItemLevel(i, LevelCount(i)));
        }
}

void HouseSystem::OnEventUpgradeItem(int32_t id) {
    engine::Debug::Log("HouseSystem_EventUpgradeItem");
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundReward();
    // The sound has already played by now; an id outside the list changes neither an item nor the
    // save.
    if (id < 0 || static_cast<std::size_t>(id) >= ItemRooms.size())
        return;
    const int32_t count = LevelCount(id);
    const int32_t level = HouseSystemData::GetItemLevel(id, count) + 1;
    if (ItemRoom* item = ItemRooms[static_cast<std::size_t>(id)].get())
        item->SetLevel(level);
    // With four levels, a saved 1 becomes 2. A saved 3 asks the item for 4 but is stored as 3
    // again.
    HouseSystemData::SetItemLevel(id, std::clamp(level, 0, std::max(0, count - 1)));
}

int32_t HouseSystem::LevelCount(int32_t id) const {
    const ::HouseSystemTexture* icons = houseSystemUI.get();
    return icons ? icons->LevelCount(id) : 0;
}

void HouseSystem::Describe(engine::Fields<HouseSystem>& f) {
    f.Field("ItemRooms", &HouseSystem::ItemRooms);
    f.Field("houseSystemUI", &HouseSystem::houseSystemUI);
}
