/*
 * Declares the function that adds the bullet components to a registry.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterBulletComponents(engine::ComponentRegistry& registry);
