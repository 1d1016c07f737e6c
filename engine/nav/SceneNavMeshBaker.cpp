/*
 * Turns the NavMeshSource components found under a scene's root objects into a navigation mesh and
 * can install it in the current NavigationSystem. Bake gathers the sources anew on each call, so
 * later scene changes show only after another bake. A null mesh means the bake failed;
 * BakeSceneNavMesh then returns false and does not touch the mesh the system already has.
 */
#include "engine/nav/SceneNavMeshBaker.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

std::vector<NavMeshBuildSource> SceneNavMeshBaker::CollectSources(const Scene& scene) {
    std::vector<NavMeshBuildSource> out;
    for (GameObject* root : scene.GetRootGameObjects())
        for (NavMeshSource* s : root->GetComponentsInChildren<NavMeshSource>())
            out.push_back(s->ToBuildSource());
    return out;
}

std::unique_ptr<NavMesh> SceneNavMeshBaker::Bake(const Scene& scene, const NavMeshBuildSettings& settings,
                                                 std::string* error) {
    auto mesh = NavMesh::Bake(CollectSources(scene), settings, error);
    if (mesh)
        Debug::Log("NavMesh of scene '" + scene.name() + "' baked in " +
                   std::to_string(mesh->bakeMilliseconds()) + " ms, " + std::to_string(mesh->polygonCount()) +
                   " polygons");
    return mesh;
}

bool BakeSceneNavMesh(const Scene& scene, const NavMeshBuildSettings& settings) {
    // Looked up before baking, so a missing system is reported without the cost of a bake.
    NavigationSystem* system = NavigationSystem::Current();
    if (!system) {
        Debug::LogError("BakeSceneNavMesh: no NavigationSystem is running");
        return false;
    }
    auto mesh = SceneNavMeshBaker::Bake(scene, settings);
    if (!mesh)
        return false;
    system->SetNavMesh(std::move(mesh));
    return true;
}

} // namespace engine
