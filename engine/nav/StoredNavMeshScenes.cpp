/*
 * Walks the database's root for scene files, loads each into a scratch scene, and returns those
 * with navigation sources together with their mesh path. The paths are gathered and sorted first,
 * because directory iteration has no defined order and the result must.
 */
#include "engine/nav/StoredNavMeshScenes.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentReport.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/SceneNavMeshBaker.h"

namespace engine {

std::vector<StoredNavMeshScene> ScenesWithStoredNavMeshes(AssetDatabase& db) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    const std::string suffix = SceneLoader::kSceneSuffix;
    // An error opening the root or stepping onward ends the walk; files found until then are still
    // handled.
    for (fs::recursive_directory_iterator it(db.root(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The strict size test skips a file whose whole name is the suffix, and keeps the
        // subtraction below from wrapping.
        if (it->is_regular_file(ec) && name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(it->path().lexically_relative(db.root()).generic_string());
    }
    std::sort(files.begin(), files.end());

    std::vector<StoredNavMeshScene> out;
    for (const std::string& file : files) {
        Scene scratch("navmesh", file, -1);
        ContentReport ignored;
        if (!SceneLoader::Load(db, scratch, file, ignored) || SceneNavMeshBaker::BakesAtRunTime(scratch))
            continue;
        std::vector<NavMeshBuildSource> sources = SceneNavMeshBaker::CollectSourcesAsLoaded(scratch);
        if (!sources.empty())
            out.push_back({file, NavMeshFile::PathBesideScene(file), std::move(sources)});
    }
    return out;
}

} // namespace engine
