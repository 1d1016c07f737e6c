#pragma once

#include <cstdint>

// Also the ids of the game machine's states.
enum class GameState : int32_t { LOBBY = 0, REVIVE = 1, IN_GAME = 2, END_GAME = 3 };
