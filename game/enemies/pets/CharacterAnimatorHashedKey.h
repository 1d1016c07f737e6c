#pragma once

#include <map>

#include "game/enemies/pets/CharacterAction.h"

// Animation parameter hashes of the character actions, computed on first request and kept: a
// cache of a pure function, used from the main loop only.
class CharacterAnimatorHashedKey {
public:
    static int ToAnimatorHashedKey(CharacterAction action);
    // How many actions have been hashed so far.
    static int CachedCount() { return static_cast<int>(actionHashedKeys.size()); }

private:
    inline static std::map<CharacterAction, int> actionHashedKeys;
};
