/*
 * Defines the start, break-up and attack choices for monsters and hostages, and pairs each
 * enumerator with its text name in an EnumNames table. Enum and table are separate lists, so a new
 * enumerator compiles without a row and both must be edited together.
 */
#pragma once

#include <cstdint>

#include "engine/content/EnumTable.h"

// How a monster starts: throwing in place, walking without attacking, or patrolling.
enum class StateSelection : int32_t { IDLE = 0, NO_ATTACK = 1, PATROL = 2 };
// How a monster breaks apart: the whole body, limb by limb, or both.
enum class DestroySelection : int32_t { BODY = 0, PART = 1, BOTH = 2 };
enum class AttackAnimType : int32_t { KillAttack = 0, BreakAttack = 1 };
// The hostages' SelectState tests only for HIDE, so any other value makes them idle.
enum class HostageStateSelection : int32_t { IDLE = 0, HIDE = 1 };

template <> struct engine::EnumNames<StateSelection> {
    static constexpr engine::EnumName<StateSelection> entries[] = {{"IDLE", StateSelection::IDLE},
                                                                   {"NO_ATTACK", StateSelection::NO_ATTACK},
                                                                   {"PATROL", StateSelection::PATROL}};
};
// The values are not bit flags: BODY | PART is 0 | 1 = 1, which is PART. BOTH therefore has its
// own value, which SelectDestroy compares by name.
template <> struct engine::EnumNames<DestroySelection> {
    static constexpr engine::EnumName<DestroySelection> entries[] = {
        {"BODY", DestroySelection::BODY}, {"PART", DestroySelection::PART}, {"BOTH", DestroySelection::BOTH}};
};
template <> struct engine::EnumNames<AttackAnimType> {
    static constexpr engine::EnumName<AttackAnimType> entries[] = {
        {"KillAttack", AttackAnimType::KillAttack}, {"BreakAttack", AttackAnimType::BreakAttack}};
};
template <> struct engine::EnumNames<HostageStateSelection> {
    static constexpr engine::EnumName<HostageStateSelection> entries[] = {
        {"IDLE", HostageStateSelection::IDLE}, {"HIDE", HostageStateSelection::HIDE}};
};
