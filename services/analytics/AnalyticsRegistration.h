/*
 * Declares the call that adds the analytics components to a registry.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterAnalyticsComponents(engine::ComponentRegistry& registry);
