#pragma once

#include <string_view>

namespace engine {

class AssetDatabase;
class Prefab;

// The app's resources: templates game code loads by name at run time. The runtime installs its
// asset database here; with none installed every load answers null.
struct Resources {
    static void SetDatabase(AssetDatabase* database);
    static AssetDatabase* database();
    // "prefabs/WaitingCanvas" → the prefab, or null (with a log line) when there is none.
    static const Prefab* LoadPrefab(std::string_view id);
};

} // namespace engine
