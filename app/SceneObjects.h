#pragma once

#include <vector>

#include "engine/core/GameObject.h"

// Every object of every loaded scene (and the persistent one), depth first.
std::vector<engine::GameObject*> AllObjects();

// The first T on any of those objects, or none.
template <class T> T* FirstComponent() {
    for (engine::GameObject* go : AllObjects())
        if (T* found = go->GetComponent<T>())
            return found;
    return nullptr;
}
