#pragma once

namespace engine {
class ComponentRegistry;
// The video player, by the name content uses.
void RegisterVideoComponents(ComponentRegistry& registry);
} // namespace engine
