#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine {

class Scene;

// Collects the NavMeshSource components of a scene's active objects and bakes them.
class SceneNavMeshBaker {
public:
    static std::vector<NavMeshBuildSource> CollectSources(const Scene& scene);
    // The same for a scene built dormant and never woken (a loader's scratch scene): the
    // sources it will have once it is loaded, in the same order.
    static std::vector<NavMeshBuildSource> CollectSourcesAsLoaded(const Scene& scene);
    // Whether the scene bakes after its set-up (holds a NavMeshRuntimeBake, active or not).
    static bool BakesAtRunTime(const Scene& scene);
    static std::unique_ptr<NavMesh> Bake(const Scene& scene, const NavMeshBuildSettings& settings = {},
                                         std::string* error = nullptr);
};

// Bakes the scene and hands the mesh to the running NavigationSystem; false (logged) on failure.
bool BakeSceneNavMesh(const Scene& scene, const NavMeshBuildSettings& settings = {});

} // namespace engine
