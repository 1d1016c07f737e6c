#pragma once

namespace engine {
class ComponentRegistry;
// The engine's UI components, by the names content uses.
void RegisterUiComponents(ComponentRegistry& registry);
} // namespace engine
