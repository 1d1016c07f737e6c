#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuildSource.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

// A baked navigation mesh with its query object and the crowd that moves its agents.
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Bakes a single-tile mesh. On bad input or a failed step returns null, logs an error
    // and, when `error` is given, stores the reason there.
    static std::unique_ptr<NavMesh> Bake(const std::vector<NavMeshBuildSource>& sources,
                                         const NavMeshBuildSettings& settings, std::string* error = nullptr);
    // The Detour tile data of a bake alone (what a stored mesh holds); empty on failure, with
    // the same logging as Bake.
    static std::vector<unsigned char> BakeTileData(const std::vector<NavMeshBuildSource>& sources,
                                                   const NavMeshBuildSettings& settings,
                                                   std::string* error = nullptr);
    // A mesh over tile data from BakeTileData, checked first since it may come from a file.
    // Null with the reason in `error` (nothing logged) when the data is not a sound tile.
    static std::unique_ptr<NavMesh> FromTileData(const std::vector<unsigned char>& tile,
                                                 const NavMeshBuildSettings& settings,
                                                 std::string* error = nullptr);

    // Nearest point on the mesh within `searchHalfExtents` of `position`; false when none.
    bool SamplePosition(const Vector3& position, const Vector3& searchHalfExtents, Vector3& hit,
                        unsigned int* polyRef = nullptr) const;

    // The corners of the shortest path between the mesh points nearest `from` and `to` (within
    // half a metre across, a metre up and down), ends included; false, with `corners` empty,
    // when either end is off the mesh or `to` cannot be reached.
    bool CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const;

    const NavMeshBuildSettings& settings() const { return settings_; }
    // 0 for a mesh made from stored tile data.
    double bakeMilliseconds() const { return bakeMilliseconds_; }
    int polygonCount() const { return polygonCount_; }

    // Detour objects for the agents of this mesh.
    dtNavMesh* detourMesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    dtCrowd* crowd() const { return crowd_; }
    const dtQueryFilter& filter() const { return *filter_; }

    static constexpr unsigned short kWalkFlag = 1;

private:
    NavMesh();

    NavMeshBuildSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    double bakeMilliseconds_ = 0;
    int polygonCount_ = 0;
};

} // namespace engine
