#pragma once

namespace engine {
class ComponentRegistry;
}
// Breakable buildings, pumpkins, shattering props and the self-removal of spawned effects.
void RegisterDestructionComponents(engine::ComponentRegistry& registry);
