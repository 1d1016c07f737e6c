#pragma once

#include <string>
#include <vector>

#include "engine/content/ContentReport.h"
#include "engine/core/SceneManager.h"

namespace engine {

class AssetDatabase;
class Scene;

// Scene files and the build list.
//
// A scene file "<id>.scene.json": {"settings": {"skybox": "materials/Sky"}, "objects": [nodes]}.
// content/build.json: {"scenes": ["scenes/Game", "scenes/Bonus1", ...]}; build index = position,
// entry name = file stem, entry path = content-relative scene file.
struct SceneLoader {
    static constexpr const char* kSceneSuffix = ".scene.json";
    static constexpr const char* kBuildListFile = "build.json";

    // Builds the scene file's roots dormant into `scene` (each with SetActiveAfterLoad) and wires
    // their references. False when a fatal fault was found; `report` holds every fault.
    static bool Load(AssetDatabase& db, Scene& scene, const std::string& file, ContentReport& report);

    // The SceneManager's builder: loads entry.path through Load. Non-fatal faults go to the
    // database's fault sink; a fatal load fails with every fault in the message.
    static SceneBuilder MakeBuilder(AssetDatabase& db);

    // Reads the build list. False with `error` naming each fault: no build.json, a syntax
    // error, "scenes" missing or not an array, a bad entry, or missing scene files (all of them,
    // with their index).
    static bool LoadBuildList(const AssetDatabase& db, std::vector<BuildEntry>& out, std::string& error);
};

} // namespace engine
