#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a backend program does; several shader names share one program.
enum class ShaderKind {
    Lit,        // directional light plus ambient, "_Color" x "_MainTex"/"_BaseMap"
    Unlit,      // "_Color" x texture, no light
    XRay,       // lit, plus "_XrayColor" x "_XRayIntensity" where other geometry hides it
    SkyGradient // "_TopColor", "_HorizonColor", "_BottomColor" by view direction
};

struct ShaderInfo {
    std::string name;
    ShaderKind kind;
};

// The shader names content may put on a material. Fixed at start-up; unknown names fall back
// to the lit standard shader with a warning from the renderer.
class ShaderRegistry {
public:
    static const ShaderInfo* Find(std::string_view name);
    static const ShaderInfo& Fallback();
    static const std::vector<ShaderInfo>& All();
};

} // namespace engine
