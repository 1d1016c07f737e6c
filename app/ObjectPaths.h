#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

// Scene-relative object paths: "<scene name>/<object>/<child>...".
std::string PathOf(const engine::GameObject& object);
engine::GameObject* FindByPath(std::string_view path);
// Every object of every loaded scene (and the persistent one), depth first.
std::vector<engine::GameObject*> AllObjects();
