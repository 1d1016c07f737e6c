/*
 * Declares the call that registers the shared data types.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}
void RegisterDataComponents(engine::ComponentRegistry& registry);
