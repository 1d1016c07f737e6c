#pragma once

#include <cstdint>

#include "engine/content/EnumTable.h"

// The shop's two top tabs; the value is also the tab's index.
enum class TypeTabShopCharacter : int32_t { WEAPON = 0, BULLET = 1 };

template <> struct engine::EnumNames<TypeTabShopCharacter> {
    static constexpr engine::EnumName<TypeTabShopCharacter> entries[] = {
        {"WEAPON", TypeTabShopCharacter::WEAPON}, {"BULLET", TypeTabShopCharacter::BULLET}};
};

// Which tab's cards lose their highlights.
enum class ContentCollection : int32_t { WEAPONS_CONTENTS = 0, BULLETS_CONTENTS = 1 };

// The shared action bar; the value is the button's index in a card's listBtnBehavior. The last
// three are not used by the shop.
enum class TypeButtonBehavior : int32_t {
    Receive = 0,
    Use = 1,
    Using = 2,
    UnlockText = 3,
    SPIN = 4,
    UNLOCK_BY_VIDEO = 5,
    UNLOCK_BY_COIN = 6
};
