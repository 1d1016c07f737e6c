/*
 * Pairs each LevelResult and SkyboxTopic value with its text name, through specialisations of the
 * engine's EnumNames template; a value added to either enum needs a row of its own here, or the
 * table has no name for it.
 */
#pragma once

#include "engine/content/EnumTable.h"
#include "game/flow/LevelEnums.h"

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
