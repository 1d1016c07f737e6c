#pragma once

#include "game/data/keys/SavedKey.h"

// Shop items, per kind and per item id. Item 0 of each kind is the starting item.
namespace keys {

inline constexpr IntKey<KeyShape::PerKind> kEquippedItem{"DataEquipSkin", 0};
inline constexpr IntKey<KeyShape::PerKind> kCachedItem{"CacheEquipSkin", 0};
inline constexpr FlagKey<KeyShape::PerKindAndId> kItemUnlocked{"DataTypeSkin", 0, FlagRead::NotZero};
inline constexpr FlagKey<KeyShape::PerKindAndId> kItemClaimed{"HAS_REWARD", 0, FlagRead::NotZero};
inline constexpr FlagKey<> kNotiShop{"NOTI_SHOP", 0, FlagRead::AboveZero};
inline constexpr FlagKey<KeyShape::PerKind> kNotiTabShop{"NOTI_TAB_SHOP", 0, FlagRead::AboveZero};

} // namespace keys
