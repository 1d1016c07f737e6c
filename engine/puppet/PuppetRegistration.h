#pragma once

namespace engine {
class ComponentRegistry;
// The puppet components, by the names content uses.
void RegisterPuppetComponents(ComponentRegistry& registry);
} // namespace engine
