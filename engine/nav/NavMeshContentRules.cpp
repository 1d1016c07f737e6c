/*
 * Checks stored navigation meshes in two passes. The first tries to load the mesh of every listed
 * scene, reports an error for each that does not load, and gathers the file names. The second
 * walks the content folder and warns about mesh files whose names were not gathered, so it has to
 * run after the first.
 */
#include "engine/nav/NavMeshContentRules.h"

#include <filesystem>
#include <set>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentReport.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/StoredNavMesh.h"
#include "engine/nav/StoredNavMeshScenes.h"

namespace engine {

void CheckStoredNavMeshes(AssetDatabase& db, ContentReport& report, const NavMeshBuildSettings& settings) {
    constexpr const char* kRegenerate = " (regenerate the content)";
    std::set<std::string> expected;
    for (const StoredNavMeshScene& scene : ScenesWithStoredNavMeshes(db)) {
        expected.insert(scene.meshFile);
        const StoredNavMeshLoad stored =
            LoadStoredNavMesh(db.PathOf(scene.meshFile), scene.sources, settings);
        if (stored.status != StoredNavMeshStatus::Loaded)
            report.Add(FaultLevel::Error, scene.meshFile, "",
                       "navigation mesh of " + scene.sceneFile + ": " + stored.problem + kRegenerate);
    }
    std::error_code ec;
    const std::string suffix = NavMeshFile::kSuffix;
    // The error_code overloads keep the walk from throwing: a root that cannot be opened or a
    // failed step sets ec, which ends the loop.
    for (std::filesystem::recursive_directory_iterator it(db.root(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // Relative to the root with forward slashes, so that it compares equal to the
        // scene-relative names in expected on every platform.
        const std::string file = it->path().lexically_relative(db.root()).generic_string();
        if (!expected.count(file))
            report.Add(
                FaultLevel::Warning, file, "",
                "stored navigation mesh of no scene that keeps one (its scene is gone, has no navigation "
                "sources or bakes at run time)");
    }
}

} // namespace engine
