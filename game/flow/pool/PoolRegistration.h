/*
 * Declares the call that makes the pool's component types known to a component registry.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}
void RegisterPoolComponents(engine::ComponentRegistry& registry);
