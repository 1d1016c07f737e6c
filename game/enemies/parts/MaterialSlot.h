#pragma once

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// The renderer's own instance of the material in `slot`, or null when the renderer is gone or
// has no such slot (an authored slot past the end).
inline engine::Material* MaterialInSlot(engine::MeshRenderer* renderer, int slot) {
    if (!renderer || slot < 0 || slot >= static_cast<int>(renderer->sharedMaterials().size()))
        return nullptr;
    return renderer->materials()[static_cast<std::size_t>(slot)].get();
}
