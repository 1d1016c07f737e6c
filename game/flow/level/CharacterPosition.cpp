/*
 * Registers the position member under a string key of the same name.
 */
#include "game/flow/level/CharacterPosition.h"

#include "engine/content/Fields.h"

void CharacterPosition::Describe(engine::Fields<CharacterPosition>& f) {
    f.Field("position", &CharacterPosition::position);
}
