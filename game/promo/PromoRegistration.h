/*
 * Declares the call that adds the promotion components to a registry.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}
void RegisterPromoComponents(engine::ComponentRegistry& registry);
