/*
 * Declares the registration call; the forward declaration spares includers the registry header.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterHostageComponents(engine::ComponentRegistry& registry);
