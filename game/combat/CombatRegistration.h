/*
 * Declares the combat registration call; the forward-declared registry spares includers its
 * header.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}
void RegisterCombatComponents(engine::ComponentRegistry& registry);
