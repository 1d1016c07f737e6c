/*
 * Declares the house registration call; a forward-declared registry is enough here.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}
void RegisterHouseComponents(engine::ComponentRegistry& registry);
