/*
 * Holds the one fixed table of shader names and the program kind behind each, with a lookup by
 * name that gives null for an unlisted one.
 */
#include "engine/render/ShaderRegistry.h"

namespace engine {

// Built on the first call and not changed afterwards, so pointers and references into it stay
// valid between calls. Order matters, since Fallback takes the front entry.
const std::vector<ShaderInfo>& ShaderRegistry::All() {
    static const std::vector<ShaderInfo> shaders = {
        {"Standard", ShaderKind::Lit},
        {"Universal Render Pipeline/Lit", ShaderKind::Lit},
        {"Legacy Shaders/Diffuse", ShaderKind::Lit},
        {"Mobile/Diffuse", ShaderKind::Lit},
        {"Unlit/Color", ShaderKind::Unlit},
        {"Unlit/Texture", ShaderKind::Unlit},
        {"Unlit/Transparent", ShaderKind::Unlit},
        {"Particles/Standard Unlit", ShaderKind::Unlit},
        {"UI/Default", ShaderKind::Unlit},
        {"Sprites/Default", ShaderKind::Unlit},
        {"MossHeron/Standard (XRay)", ShaderKind::XRay},
        {"MossHeron/StandardBlockXRay", ShaderKind::XRay},
        {"Skybox/Gradient", ShaderKind::SkyGradient},
    };
    return shaders;
}

// Exact, case-sensitive match by linear scan.
const ShaderInfo* ShaderRegistry::Find(std::string_view name) {
    for (const auto& s : All())
        if (s.name == name)
            return &s;
    return nullptr;
}

const ShaderInfo& ShaderRegistry::Fallback() {
    return All().front();
}

} // namespace engine
