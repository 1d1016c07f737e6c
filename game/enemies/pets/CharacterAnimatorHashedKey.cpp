/*
 * Turns an action into its Animator parameter hash, looking in the shared map first and filling it
 * on a miss.
 */
#include "game/enemies/pets/CharacterAnimatorHashedKey.h"

#include "engine/anim/Animator.h"
#include "engine/content/EnumTable.h"

int CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction action) {
    if (auto it = actionHashedKeys.find(action); it != actionHashedKeys.end())
        return it->second;
    const char* name = "";
    // The scan runs to the end, so the last row with a matching value would win.
    for (const auto& entry : engine::EnumNames<CharacterAction>::entries)
        if (entry.value == action)
            name = entry.name;
    const int hash = engine::Animator::StringToHash(name);
    actionHashedKeys.emplace(action, hash);
    return hash;
}
