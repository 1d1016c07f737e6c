#pragma once

#include <cstdint>

enum class LevelResult : int32_t { NotDecided = 0, Win = 1, Lose = 2 };
// The three texts of the top bar's info group, in this order.
enum class InfoType : int32_t { TIME = 0, KILL = 1, CASUALTY = 2 };
enum class SkyboxTopic : int32_t { CrowdCity = 0, Beach = 1, Bonus = 2, Halloween = 3 };
