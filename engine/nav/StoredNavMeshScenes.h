#pragma once

#include <string>
#include <vector>

#include "engine/nav/NavMeshBuildSource.h"

namespace engine {

class AssetDatabase;

// A scene that keeps its navigation mesh in a file beside it, and the geometry that mesh must
// be baked from.
struct StoredNavMeshScene {
    std::string sceneFile; // content-relative: "scenes/Level05.scene.json"
    std::string meshFile;  // "scenes/Level05.navmesh"
    std::vector<NavMeshBuildSource> sources;
};

// Every scene file under the database's folder that has navigation sources and does not bake
// at run time, in path order, each built dormant the way the validator builds it. A scene that
// does not load is left out: reporting it is the loader's business.
std::vector<StoredNavMeshScene> ScenesWithStoredNavMeshes(AssetDatabase& db);

} // namespace engine
