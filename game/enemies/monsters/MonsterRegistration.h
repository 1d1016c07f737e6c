/*
 * Declares the call that adds the monster components to a registry.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterMonsterComponents(engine::ComponentRegistry& registry);
