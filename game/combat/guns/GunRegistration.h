#pragma once

namespace engine {
class ComponentRegistry;
}
// Guns, bullets and the scope.
void RegisterWeaponComponents(engine::ComponentRegistry& registry);
