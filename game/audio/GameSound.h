/*
 * Defines the named music and loop sounds as int32_t values and gives each its text in a name
 * table.
 */
#pragma once

#include <cstdint>

#include "engine/content/EnumTable.h"

// Music and loops the flow asks for by name.
enum class GameSound : int32_t {
    BGM = 0,
    BGM_BONUS = 1,
    BGM_BONUS_2 = 2,
    Footstep = 3,
    Spin = 4,
    Lobby = 5,
};

// The strings repeat the enumerators letter for letter. A new value needs its own entry here, or
// the table has no name for it.
template <> struct engine::EnumNames<GameSound> {
    static constexpr engine::EnumName<GameSound> entries[] = {{"BGM", GameSound::BGM},
                                                              {"BGM_BONUS", GameSound::BGM_BONUS},
                                                              {"BGM_BONUS_2", GameSound::BGM_BONUS_2},
                                                              {"Footstep", GameSound::Footstep},
                                                              {"Spin", GameSound::Spin},
                                                              {"Lobby", GameSound::Lobby}};
};
