/*
 * Collects the geometry that a scene's NavMeshSource components describe and bakes it into a mesh.
 * Bake works from CollectSources, while CollectSourcesAsLoaded does its own walk using the active
 * states a scene will have once loaded. The fingerprint depends on source order, so both must
 * visit objects in the same order for their results to match.
 */
#include "engine/nav/SceneNavMeshBaker.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshRuntimeBake.h"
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

namespace {
// An inactive object drops its whole subtree, whatever its children's own flags say. Sources are
// added parent first, then child by child in index order.
void CollectActive(const GameObject& go, bool active, std::vector<NavMeshBuildSource>& out) {
    if (!active)
        return;
    std::vector<NavMeshSource*> own;
    go.GetComponents(own);
    for (NavMeshSource* s : own)
        out.push_back(s->ToBuildSource());
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i)->gameObject();
        CollectActive(child, child.activeSelf(), out);
    }
}
} // namespace

std::vector<NavMeshBuildSource> SceneNavMeshBaker::CollectSourcesAsLoaded(const Scene& scene) {
    std::vector<NavMeshBuildSource> out;
    // Only roots need activeAfterLoad; below them a child's own flag is enough, because the
    // recursion has already found its parents active.
    for (GameObject* root : scene.GetRootGameObjects())
        CollectActive(*root, root->activeAfterLoad(), out);
    return out;
}

// A single marker under any root decides for the whole scene.
bool SceneNavMeshBaker::BakesAtRunTime(const Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->GetComponentInChildren<NavMeshRuntimeBake>(true))
            return true;
    return false;
}

std::unique_ptr<NavMesh> SceneNavMeshBaker::Bake(const Scene& scene, const NavMeshBuildSettings& settings,
                                                 std::string* error) {
    // A failed bake comes back as null, with error passed through to NavMesh::Bake to hold the
    // reason.
    auto mesh = NavMesh::Bake(CollectSources(scene), settings, error);
    if (mesh)
        Debug::Log("NavMesh of scene '" + scene.name() + "' baked in " +
                   std::to_string(mesh->bakeMilliseconds()) + " ms, " + std::to_string(mesh->polygonCount()) +
                   " polygons");
    return mesh;
}

// Looks for the system first so that no bake is wasted without one. When the bake fails the
// current mesh stays in use; success replaces it and cancels any bake still pending.
bool BakeSceneNavMesh(const Scene& scene, const NavMeshBuildSettings& settings) {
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
