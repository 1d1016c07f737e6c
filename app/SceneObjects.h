#pragma once

#include <vector>

namespace engine {
class GameObject;
} // namespace engine

// Every object of every loaded scene (and the persistent one), depth first.
std::vector<engine::GameObject*> AllObjects();
