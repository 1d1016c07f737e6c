#pragma once

#include <cstdint>

enum class LevelResult : int32_t { NotDecided = 0, Win = 1, Lose = 2 };
// The three texts of the top bar's info group, in this order.
enum class InfoType : int32_t { TIME = 0, KILL = 1, CASUALTY = 2 };
enum class SkyboxTopic : int32_t { CrowdCity = 0, Beach = 1, Bonus = 2, Halloween = 3 };
// What GenerateObject places.
enum class GenType : int32_t { ENEMY = 0, HOSTAGE = 1, BUILDING = 2 };
// The monster kind a level's warning popup shows; indexes the monster icon list. Values 2, 3,
// 4, 6 and 7 are looks without a monster class of their own.
enum class TypeEnemyIcon : int32_t {
    Fuzzo = 0,
    Mommy = 1,
    Jetpack = 2,
    CoinBag = 3,
    WingBaby = 4,
    Armor = 5,
    WingBunny = 6,
    Ghost = 7,
    Titan = 8,
    Baby = 9,
    Bunny = 10,
    Blue = 11,
    Green = 12,
    Orange = 13,
    Purple = 14,
    Vasto = 15,
};
