/*
 * Wraps one Vector3, the origin by default, as a record with a named, describable field.
 */
#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/math/Vector3.h"

// A saved character position (a plain record).
struct CharacterPosition {
    static void Describe(engine::Fields<CharacterPosition>& f);
    CharacterPosition() = default;
    // Explicit, so a bare vector never turns into a record by accident.
    explicit CharacterPosition(const engine::Vector3& value) : position(value) {}

    engine::Vector3 position{0, 0, 0};
    const engine::Vector3& Position() const { return position; }
};
