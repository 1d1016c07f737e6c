/*
 * Declares the function that adds the gun components to a registry.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterGunComponents(engine::ComponentRegistry& registry);
