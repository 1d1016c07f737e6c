#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/content/ContentReport.h"

namespace engine {

class AssetDatabase;
class ComponentRegistry;

// Loads content the way the game would, without running anything: trees are built dormant
// into scratch scenes and thrown away, so no Awake runs and no engine is needed.
struct ContentValidator {
    // Every prefab, data asset and scene file under the folder, build.json, and every other
    // file a registered asset kind claims (each through that kind's loader, as the game loads
    // it). `configure` may register further asset kinds on the scratch database first.
    static ContentReport ValidateFolder(const std::filesystem::path& root, const ComponentRegistry& registry,
                                        const std::function<void(AssetDatabase&)>& configure = {});
    static void ValidatePrefab(AssetDatabase& db, const std::string& id, ContentReport& report);
    static void ValidateScene(AssetDatabase& db, const std::string& file, ContentReport& report);
    static void ValidateDataAsset(AssetDatabase& db, const std::string& id, ContentReport& report);
};

} // namespace engine
