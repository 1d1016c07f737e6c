#pragma once

#include <cstdint>

enum class LevelResult : int32_t { NotDecided = 0, Win = 1, Lose = 2 };
// The three texts of the top bar's info group, in this order.
enum class InfoType : int32_t { TIME = 0, KILL = 1, CASUALTY = 2 };
enum class SkyboxTopic : int32_t { CrowdCity = 0, Beach = 1, Bonus = 2, Halloween = 3 };
// What GenerateObject places.
enum class GenType : int32_t { ENEMY = 0, HOSTAGE = 1, BUILDING = 2 };
// The monster kind a level's warning popup shows; indexes the monster icon list. Values 2, 3,
// 4, 6 and 7 are kinds that share a monster class with another kind.
enum class TypeEnemyIcon : int32_t {
    Fuzzo = 0,
    Mommy = 1,
    Pinky = 2,
    Stripy = 3,
    Spotty = 4,
    Armor = 5,
    Sleepy = 6,
    Chubby = 7,
    Titan = 8,
    Baby = 9,
    Bunny = 10,
    Blue = 11,
    Green = 12,
    Orange = 13,
    Purple = 14,
    Vasto = 15,
};
