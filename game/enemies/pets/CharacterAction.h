/*
 * Lists the character actions and pairs each with the text of its animation parameter.
 * CharacterAnimatorHashedKey searches the table by value and hashes the name it finds, so code
 * passes the enum and the Animator receives a number.
 */
#pragma once

#include <cstdint>

#include "engine/content/EnumTable.h"

// A character's animation parameters are named after these values.
enum class CharacterAction : int32_t {
    Attack = 0,
    Tremble = 1,
    Victory = 2,
    Run = 3,
    Idle = 4,
    Die = 5,
    Action = 6,
    Skill = 7,
    Taunt = 8,
    TauntOption = 9,
    Jumping = 10,
    StartJump = 11,
    IsTauntAfterAttack = 12
};

// A new action needs its row here too, since the hash lookup takes the parameter's name from this
// table alone.
template <> struct engine::EnumNames<CharacterAction> {
    static constexpr engine::EnumName<CharacterAction> entries[] = {
        {"Attack", CharacterAction::Attack},
        {"Tremble", CharacterAction::Tremble},
        {"Victory", CharacterAction::Victory},
        {"Run", CharacterAction::Run},
        {"Idle", CharacterAction::Idle},
        {"Die", CharacterAction::Die},
        {"Action", CharacterAction::Action},
        {"Skill", CharacterAction::Skill},
        {"Taunt", CharacterAction::Taunt},
        {"TauntOption", CharacterAction::TauntOption},
        {"Jumping", CharacterAction::Jumping},
        {"StartJump", CharacterAction::StartJump},
        {"IsTauntAfterAttack", CharacterAction::IsTauntAfterAttack}};
};
