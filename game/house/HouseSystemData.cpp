/*
 * Reads and writes room item levels in the player's data, looked up afresh on each call. Without a
 * data manager, reads give 0 and writes are dropped.
 */
#include "game/house/HouseSystemData.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Singleton.h"
#include "game/data/keys/HouseKeys.h"

namespace {
PlayerDataManager* Data() {
    auto all = singleton_detail::FindAll<PlayerDataManager>();
    return all.empty() ? nullptr : all.front();
}
} // namespace

int32_t HouseSystemData::GetItemLevel(int32_t id) {
    PlayerDataManager* data = Data();
    return data ? std::max(0, data->Get(keys::kItemRoomLevel, id)) : 0;
}

int32_t HouseSystemData::GetItemLevel(int32_t id, int32_t levelCount) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. A
    // stored 7 with four levels gives 3; with no levels it gives 0.
    return std::clamp(GetItemLevel(id), 0, std::max(0, levelCount - 1));
}

void HouseSystemData::SetItemLevel(int32_t id, int32_t level) {
    if (PlayerDataManager* data = Data())
        data->Set(keys::kItemRoomLevel, level, id);
}
