#pragma once

#include "game/data/keys/SavedKey.h"

// The house room: each furnishing's level, by its position in the house's item list.
namespace keys {

inline constexpr IntKey<KeyShape::PerId> kItemRoomLevel{"ItemRoom", 0};

} // namespace keys
