/*
 * Declares the shop registration call; a forward-declared registry is enough here.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}
void RegisterShopComponents(engine::ComponentRegistry& registry);
