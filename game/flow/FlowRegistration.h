/*
 * Declares the flow registration, needing only the registry's name.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}
void RegisterFlowComponents(engine::ComponentRegistry& registry);
