#pragma once

namespace engine {
class ComponentRegistry;
}
// Every component and data asset type the game's content may name.
void RegisterGameComponents(engine::ComponentRegistry& registry);
