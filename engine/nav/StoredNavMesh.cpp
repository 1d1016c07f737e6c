/*
 * Checks a stored mesh file in four stages: it exists, it can be read, its fingerprint matches the
 * current sources and settings, and its tile data builds a mesh. The first stage that fails sets
 * the status and problem text and ends the load.
 */
#include "engine/nav/StoredNavMesh.h"

#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavMeshFingerprint.h"

namespace engine {

StoredNavMeshLoad LoadStoredNavMesh(const std::filesystem::path& file,
                                    const std::vector<NavMeshBuildSource>& sources,
                                    const NavMeshBuildSettings& settings) {
    StoredNavMeshLoad result;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        // The status keeps its default, Missing.
        result.problem = "the file does not exist";
        return result;
    }
    NavMeshFile stored;
    if (!NavMeshFile::Read(file, stored, result.problem)) {
        result.status = StoredNavMeshStatus::Damaged;
        return result;
    }
    // Compared before the tiles are decoded, so a readable file from other input reports Stale,
    // whatever its tile data holds.
    if (stored.fingerprint != NavMeshFingerprint(sources, settings)) {
        result.status = StoredNavMeshStatus::Stale;
        result.problem = "it was baked from other geometry or settings than the scene has now";
        return result;
    }
    std::string why;
    result.mesh = NavMesh::FromTileData(stored.tile, settings, &why);
    if (!result.mesh) {
        result.status = StoredNavMeshStatus::Damaged;
        result.problem = "its tile data is unusable: " + why;
        return result;
    }
    result.status = StoredNavMeshStatus::Loaded;
    return result;
}

} // namespace engine
