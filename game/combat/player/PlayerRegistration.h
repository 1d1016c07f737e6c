/*
 * Declares the player components' registration function; a forward-declared registry is enough.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterPlayerComponents(engine::ComponentRegistry& registry);
