#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/nav/CrowdRest.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

class Engine;
class NavMeshAgent;
class Scene;

// Puts the navigation mesh and its crowd into an engine's frame loop: after every Update the
// agents' requests are handed to the crowd, the crowd moves by Time.deltaTime and the agents
// write their poses back. While it exists it is NavigationSystem::Current(), which agents join
// when enabled. Destroy it before the engine it joined.
//
// It listens to the engine's SceneManager::sceneLoaded (calling on to whatever listened
// before it): a scene that holds NavMeshSource components (a level's ground and building
// blocks) gets its mesh as soon as it is loaded and active, before any of its Start calls, and
// that mesh replaces the current one. The mesh comes from the scene's stored file when there
// is one baked from the scene's current geometry; otherwise (no file, a stale or damaged one:
// warned about) the scene is baked. A scene holding a NavMeshRuntimeBake is baked at the end of
// its first frame instead, so what its set-up adds cuts the mesh; until then there is none.
// Scenes without sources leave the mesh alone. Code that hooks sceneLoaded after the system
// exists must chain to the hook it finds, not replace it.
class NavigationSystem final : public EngineSubsystem {
public:
    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    static NavigationSystem* Current();

    // Replaces the mesh (null clears it); every enabled agent is placed on the new one.
    void SetNavMesh(std::unique_ptr<NavMesh> mesh);
    NavMesh* navMesh() const { return mesh_.get(); }

    // Give a loaded scene with sources its mesh (on by default), baked with these settings.
    bool bakeOnSceneLoad = true;
    NavMeshBuildSettings bakeSettings;
    // Where a scene's stored mesh is; an empty path means it has none. By default the file
    // beside the scene file (NavMeshFile::PathBesideScene) in the folder of the installed
    // resources database, and none without one.
    std::function<std::filesystem::path(const Scene&)> storedMeshFile;
    // Bakes a scene's sources into the mesh; false (logged) when it has none or the bake fails.
    bool BakeLoadedScene(const Scene& scene);

    void AfterUpdate(float deltaTime, float unscaledDeltaTime) override;

    // Agent plumbing.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    int frame() const { return frame_; }
    // Leaves out crowd passes that would move nothing.
    CrowdRest& crowdRest() { return crowdRest_; }

private:
    void OnSceneLoaded(Scene& scene);
    void UseStoredOrBake(const Scene& scene, const std::vector<NavMeshBuildSource>& sources);
    bool IsLoaded(const Scene* scene) const;

    Engine& engine_;
    NavigationSystem* previous_ = nullptr;
    std::function<void(Scene&)> chainedSceneLoaded_;
    std::unique_ptr<NavMesh> mesh_;
    CrowdRest crowdRest_;
    std::vector<NavMeshAgent*> agents_;
    const Scene* pendingBake_ = nullptr; // a runtime-bake scene waiting for its first frame's end
    int frame_ = 0;                      // counts crowd passes; a request waits for the next pass
};

} // namespace engine
