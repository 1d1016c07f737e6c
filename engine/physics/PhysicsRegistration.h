#pragma once

namespace engine {
class ComponentRegistry;
// The physics components, by the names content uses.
void RegisterPhysicsComponents(ComponentRegistry& registry);
} // namespace engine
