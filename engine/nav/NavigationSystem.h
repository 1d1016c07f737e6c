#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class Engine;
class NavMeshAgent;

// Puts the navigation mesh and its crowd into an engine's frame loop: after every Update the
// agents' requests are handed to the crowd, the crowd moves by Time.deltaTime and the agents
// write their poses back. While it exists it is NavigationSystem::Current(), which agents join
// when enabled. Destroy it before the engine it joined.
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

    void AfterUpdate(float deltaTime, float unscaledDeltaTime) override;

    // Agent plumbing.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    int frame() const { return frame_; }

private:
    Engine& engine_;
    NavigationSystem* previous_ = nullptr;
    std::unique_ptr<NavMesh> mesh_;
    std::vector<NavMeshAgent*> agents_;
    int frame_ = 0; // counts crowd passes; a request waits for the next pass
};

} // namespace engine
