#pragma once

#include <cstdint>

// The gun in the player's hands, saved under "GUN_TYPE_CURRENT".
enum class GunTypeName : int32_t {
    Normal = 0,
    Cannon = 1,
    Bazooka = 2,
    Plasma = 3,
    B52 = 4,
};
