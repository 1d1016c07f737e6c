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

    // Nearest point on the mesh within `searchHalfExtents` of `position`; false when none.
    bool SamplePosition(const Vector3& position, const Vector3& searchHalfExtents, Vector3& hit,
                        unsigned int* polyRef = nullptr) const;

    const NavMeshBuildSettings& settings() const { return settings_; }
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
