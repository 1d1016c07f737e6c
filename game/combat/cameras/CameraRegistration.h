/*
 * Declares the camera components' registration function, for which a forward-declared registry is
 * enough.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterCameraComponents(engine::ComponentRegistry& registry);
