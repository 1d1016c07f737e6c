#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSubsystem.h"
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
// blocks) is baked as soon as it is loaded and active, before any of its Start calls, and its
// mesh replaces the current one. Scenes without sources leave the mesh alone. Code that hooks
// sceneLoaded after the system exists must chain to the hook it finds, not replace it.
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

    // Bake a loaded scene's sources into the mesh (on by default), with these settings.
    bool bakeOnSceneLoad = true;
    NavMeshBuildSettings bakeSettings;
    // Bakes a scene's sources into the mesh; false (logged) when it has none or the bake fails.
    bool BakeLoadedScene(const Scene& scene);

    void AfterUpdate(float deltaTime, float unscaledDeltaTime) override;

    // Agent plumbing.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    int frame() const { return frame_; }

private:
    void OnSceneLoaded(Scene& scene);

    Engine& engine_;
    NavigationSystem* previous_ = nullptr;
    std::function<void(Scene&)> chainedSceneLoaded_;
    std::unique_ptr<NavMesh> mesh_;
    std::vector<NavMeshAgent*> agents_;
    int frame_ = 0; // counts crowd passes; a request waits for the next pass
};

} // namespace engine
