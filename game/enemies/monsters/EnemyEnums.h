/*
 * Defines the states, choices and limb names that the monsters, their set-up calls and their clip
 * tables share. Each enum has fixed numbers and a matching EnumNames table that ties its values to
 * text. A hit travels through two of them: a PartListName says which limb was struck, and
 * SwitchBrokenAnim turns it into an AnimOverrideName clip for a StateAnim state. A new value needs
 * both an enumerator and a table entry.
 */
#pragma once

#include <cstdint>

#include "engine/content/EnumTable.h"

// How a monster starts: throwing in place, walking without attacking, or patrolling.
enum class StateSelection : int32_t { IDLE = 0, NO_ATTACK = 1, PATROL = 2 };
// How a monster breaks apart: the whole body, limb by limb, or both.
enum class DestroySelection : int32_t { BODY = 0, PART = 1, BOTH = 2 };
enum class AttackAnimType : int32_t { KillAttack = 0, BreakAttack = 1 };
enum class HostageStateSelection : int32_t { IDLE = 0, HIDE = 1 };
enum class EnemyState : int32_t { Patrol = 0, Idle = 1, Throw = 2, Attack = 3, Injured = 4, Die = 5 };
// The limb lists a hit is checked against.
enum class PartListName : int32_t {
    // The right side comes first here but the left side comes first in AnimOverrideName, so the
    // two must not be cast into each other: RightArm is 0, and 0 there is BrokenLeftArm.
    RightArm = 0,
    LeftArm = 1,
    RightLeg = 2,
    LeftLeg = 3,
    Head = 4,
    Hips = 5,
    // Gets the same forward spin as head and hips, but TakeDamage checks no tail list.
    Tail = 6
};
// Controller states whose clips a broken limb replaces; 2 is unused.
enum class StateAnim : int32_t { Attack = 0, Idle = 1, Run = 3, Standup = 4 };
// Slots of a DataBrokenAnim clip list.
enum class AnimOverrideName : int32_t {
    // The numbers are positions counted from 0, so CrawlMove at 5 is the sixth clip. Reordering
    // them without reordering the clip lists would play the wrong clips.
    BrokenLeftArm = 0,
    BrokenRightArm = 1,
    BrokenLeftLeg = 2,
    BrokenRightLeg = 3,
    // Both crawl clips are set together when the second leg breaks: this one for Standup, the next
    // for Run.
    CrawlUp = 4,
    CrawlMove = 5,
    StompLeft = 6,
    StompRight = 7,
    Break = 8
};
// The Titan's paint: an index into its texture lists.
enum class TitanColor : int32_t { Red = 0, Green = 1, Violet = 2 };

// The specialisation must be visible before its first use, so each table stays in the header with
// its enum.
template <> struct engine::EnumNames<StateSelection> {
    static constexpr engine::EnumName<StateSelection> entries[] = {{"IDLE", StateSelection::IDLE},
                                                                   {"NO_ATTACK", StateSelection::NO_ATTACK},
                                                                   {"PATROL", StateSelection::PATROL}};
};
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
template <> struct engine::EnumNames<EnemyState> {
    static constexpr engine::EnumName<EnemyState> entries[] = {
        {"Patrol", EnemyState::Patrol}, {"Idle", EnemyState::Idle},       {"Throw", EnemyState::Throw},
        {"Attack", EnemyState::Attack}, {"Injured", EnemyState::Injured}, {"Die", EnemyState::Die}};
};
template <> struct engine::EnumNames<PartListName> {
    static constexpr engine::EnumName<PartListName> entries[] = {
        {"RightArm", PartListName::RightArm}, {"LeftArm", PartListName::LeftArm},
        {"RightLeg", PartListName::RightLeg}, {"LeftLeg", PartListName::LeftLeg},
        {"Head", PartListName::Head},         {"Hips", PartListName::Hips},
        {"Tail", PartListName::Tail}};
};
// Lists only the four named states; the gap at 2 has no entry.
template <> struct engine::EnumNames<StateAnim> {
    static constexpr engine::EnumName<StateAnim> entries[] = {{"Attack", StateAnim::Attack},
                                                              {"Idle", StateAnim::Idle},
                                                              {"Run", StateAnim::Run},
                                                              {"Standup", StateAnim::Standup}};
};
template <> struct engine::EnumNames<AnimOverrideName> {
    static constexpr engine::EnumName<AnimOverrideName> entries[] = {
        {"BrokenLeftArm", AnimOverrideName::BrokenLeftArm},
        {"BrokenRightArm", AnimOverrideName::BrokenRightArm},
        {"BrokenLeftLeg", AnimOverrideName::BrokenLeftLeg},
        {"BrokenRightLeg", AnimOverrideName::BrokenRightLeg},
        {"CrawlUp", AnimOverrideName::CrawlUp},
        {"CrawlMove", AnimOverrideName::CrawlMove},
        {"StompLeft", AnimOverrideName::StompLeft},
        {"StompRight", AnimOverrideName::StompRight},
        {"Break", AnimOverrideName::Break}};
};
template <> struct engine::EnumNames<TitanColor> {
    static constexpr engine::EnumName<TitanColor> entries[] = {
        {"Red", TitanColor::Red}, {"Green", TitanColor::Green}, {"Violet", TitanColor::Violet}};
};
