/*
 * Pairs the enumerators of four level enums with their text by specialising the engine's EnumNames
 * template. Each spelling matches its C++ identifier. Include this header before code that looks
 * up these names, because a specialisation must be declared before its first use.
 */
#pragma once

#include "engine/content/EnumTable.h"
#include "game/data/LevelEnums.h"

template <> struct engine::EnumNames<LevelResult> {
    static constexpr engine::EnumName<LevelResult> entries[] = {
        {"NotDecided", LevelResult::NotDecided}, {"Win", LevelResult::Win}, {"Lose", LevelResult::Lose}};
};
template <> struct engine::EnumNames<SkyboxTopic> {
    static constexpr engine::EnumName<SkyboxTopic> entries[] = {{"CrowdCity", SkyboxTopic::CrowdCity},
                                                                {"Beach", SkyboxTopic::Beach},
                                                                {"Bonus", SkyboxTopic::Bonus},
                                                                {"Halloween", SkyboxTopic::Halloween}};
};
/* Upper case here as in GenType itself, unlike the other three tables. */
template <> struct engine::EnumNames<GenType> {
    static constexpr engine::EnumName<GenType> entries[] = {
        {"ENEMY", GenType::ENEMY}, {"HOSTAGE", GenType::HOSTAGE}, {"BUILDING", GenType::BUILDING}};
};
/* Holds all sixteen kinds, 0 to 15, in numeric order. Nothing ties the table to the enum, so a new
   kind needs its own row here. */
template <> struct engine::EnumNames<TypeEnemyIcon> {
    static constexpr engine::EnumName<TypeEnemyIcon> entries[] = {
        {"Fuzzo", TypeEnemyIcon::Fuzzo},         {"Mommy", TypeEnemyIcon::Mommy},
        {"Jetpack", TypeEnemyIcon::Jetpack},     {"CoinBag", TypeEnemyIcon::CoinBag},
        {"WingBaby", TypeEnemyIcon::WingBaby},   {"Armor", TypeEnemyIcon::Armor},
        {"WingBunny", TypeEnemyIcon::WingBunny}, {"Ghost", TypeEnemyIcon::Ghost},
        {"Titan", TypeEnemyIcon::Titan},         {"Baby", TypeEnemyIcon::Baby},
        {"Bunny", TypeEnemyIcon::Bunny},         {"Blue", TypeEnemyIcon::Blue},
        {"Green", TypeEnemyIcon::Green},         {"Orange", TypeEnemyIcon::Orange},
        {"Purple", TypeEnemyIcon::Purple},       {"Vasto", TypeEnemyIcon::Vasto}};
};
