#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 physics layers and their project names (content/layers.json).
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);

    // Replaces the table from a layers file ({"layers": {"8": "Ground", ...}}). On any fault
    // the table is left as it was and `error` says why.
    static bool LoadLayerTable(const std::string& path, std::string* error = nullptr);
    static bool ParseLayerTable(std::string_view json, std::string* error = nullptr);

    using Table = std::array<std::string, kLayerCount>;
    // The project's names, as content/layers.json ships them.
    static Table DefaultTable();

private:
    static Table& Names();
};

} // namespace engine
