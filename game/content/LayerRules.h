#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentReport.h"

// The layer table against what the game's code tests: the layer numbers it compares, the
// names it looks up, names that stay unique, and every scene or prefab object on a layer the
// table names.
class LayerRules {
public:
    // `files`: content-relative paths under `root`; scenes and prefabs among them are checked.
    static void Check(const std::filesystem::path& root, const std::vector<std::string>& files,
                      engine::ContentReport& report);
};
