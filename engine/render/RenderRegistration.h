#pragma once

namespace engine {
class ComponentRegistry;
// The renderer's components, by the names content uses.
void RegisterRenderComponents(ComponentRegistry& registry);
} // namespace engine
