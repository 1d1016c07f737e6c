#pragma once

#include <cstdint>

// Music and jingles the flow asks for by name.
enum class GameSound : int32_t {
    Lobby = 0,
    BGM = 1,
    BGM_BONUS_2 = 2,
};
