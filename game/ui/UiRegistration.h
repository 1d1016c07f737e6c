/*
 * Declares the call that registers the game's UI components, needing only a forward-declared
 * registry.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}
void RegisterGameUiComponents(engine::ComponentRegistry& registry);
