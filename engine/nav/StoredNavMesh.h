#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine {

enum class StoredNavMeshStatus { Loaded, Missing, Damaged, Stale };

struct StoredNavMeshLoad {
    StoredNavMeshStatus status = StoredNavMeshStatus::Missing;
    std::unique_ptr<NavMesh> mesh; // set when Loaded
    std::string problem;           // why not, otherwise
};

// The stored mesh in `file` when it is sound and was baked from exactly these sources and
// settings. Never throws and never trusts the file: a damaged one is reported, not used.
StoredNavMeshLoad LoadStoredNavMesh(const std::filesystem::path& file,
                                    const std::vector<NavMeshBuildSource>& sources,
                                    const NavMeshBuildSettings& settings);

} // namespace engine
