#pragma once

#include <cstdint>

// The saved level of each room item ("ItemRoom" + item id, 0 until first bought).
struct HouseSystemData {
    // The stored level, never below 0.
    static int32_t GetItemLevel(int32_t id);
    // The stored level clamped into 0..levelCount - 1, so a damaged or edited save can never
    // pick a look or an icon past the item's list.
    static int32_t GetItemLevel(int32_t id, int32_t levelCount);
    static void SetItemLevel(int32_t id, int32_t level);
};
