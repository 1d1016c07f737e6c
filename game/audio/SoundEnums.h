/*
 * Defines the small enums that choose a sound in SoundManager, each paired with a table of its
 * names. Two of them also serve as list positions, so their numbers decide which clip is heard.
 */
#pragma once

#include <cstdint>

#include "engine/content/EnumTable.h"

// The other sound enumerations the manager takes; names and values are fixed.
enum class SoundEnenmyType : int32_t { Die = 0, Injured = 1, Footstep = 2, Attack = 3, BuildingCollsion = 4 };
// The value is the index into SoundData::HostageDeath: EnemyCollsion reads entry 0,
// GroundCollision entry 1.
enum class SoundHostageType : int32_t { EnemyCollsion = 0, GroundCollision = 1 };
// PlayFxSound accepts MineExplode and ObjectExploded from this set and throws for the others.
enum class Other : int32_t { MineExplode = 0, FireExtinguished = 1, ObjectExploded = 2, Gun = 3, Enemy = 4 };
// What a collectible pick-up sounds like; NONE has no clip.
enum class TypeSoundIngame : int32_t { NONE = 0, PICK_COIN = 1, COLLECT_SPEED = 2 };

// The text keeps the enumerators' exact spelling, "BuildingCollsion" included, so content has to
// spell it the same way.
template <> struct engine::EnumNames<SoundEnenmyType> {
    static constexpr engine::EnumName<SoundEnenmyType> entries[] = {
        {"Die", SoundEnenmyType::Die},
        {"Injured", SoundEnenmyType::Injured},
        {"Footstep", SoundEnenmyType::Footstep},
        {"Attack", SoundEnenmyType::Attack},
        {"BuildingCollsion", SoundEnenmyType::BuildingCollsion}};
};
template <> struct engine::EnumNames<SoundHostageType> {
    static constexpr engine::EnumName<SoundHostageType> entries[] = {
        {"EnemyCollsion", SoundHostageType::EnemyCollsion},
        {"GroundCollision", SoundHostageType::GroundCollision}};
};
template <> struct engine::EnumNames<Other> {
    static constexpr engine::EnumName<Other> entries[] = {{"MineExplode", Other::MineExplode},
                                                          {"FireExtinguished", Other::FireExtinguished},
                                                          {"ObjectExploded", Other::ObjectExploded},
                                                          {"Gun", Other::Gun},
                                                          {"Enemy", Other::Enemy}};
};
// NONE has a name although it has no clip; asking SoundManager to play it throws.
template <> struct engine::EnumNames<TypeSoundIngame> {
    static constexpr engine::EnumName<TypeSoundIngame> entries[] = {
        {"NONE", TypeSoundIngame::NONE},
        {"PICK_COIN", TypeSoundIngame::PICK_COIN},
        {"COLLECT_SPEED", TypeSoundIngame::COLLECT_SPEED}};
};
