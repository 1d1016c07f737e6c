/*
 * Owns the navigation mesh and steps its crowd after each engine update. Loading a scene with
 * sources bakes a new mesh, and SetNavMesh moves the registered agents from the old one to the
 * new. Agents are held as raw pointers, so each must unregister before it dies, and must leave a
 * mesh before that mesh is destroyed. Each pass raises frame_, which times the agents' requests.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>

#include <recastnavigation/DetourCrowd.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/SceneNavMeshBaker.h"

namespace engine {

namespace {
NavigationSystem*& CurrentSlot() {
    static NavigationSystem* current = nullptr;
    return current;
}
} // namespace

NavigationSystem::NavigationSystem(Engine& engine) : engine_(engine) {
    previous_ = CurrentSlot();
    CurrentSlot() = this;
    engine_.AddSubsystem(this);
    SceneManager& scenes = engine_.scenes();
    chainedSceneLoaded_ = std::move(scenes.sceneLoaded);
    scenes.sceneLoaded = [this](Scene& scene) { OnSceneLoaded(scene); };
}

NavigationSystem::~NavigationSystem() {
    // The installed hook captures this, so it has to be taken out before the system goes.
    engine_.scenes().sceneLoaded = std::move(chainedSceneLoaded_);
    engine_.RemoveSubsystem(this);
    // Agents leave while the mesh still lives; clearing system_ keeps their destructors from
    // calling back here.
    for (NavMeshAgent* a : agents_) {
        a->LeaveMesh();
        a->system_ = nullptr;
    }
    agents_.clear();
    if (CurrentSlot() == this)
        CurrentSlot() = previous_;
}

NavigationSystem* NavigationSystem::Current() {
    return CurrentSlot();
}

void NavigationSystem::SetNavMesh(std::unique_ptr<NavMesh> mesh) {
    // Agents leave first because LeaveMesh calls into the crowd of the mesh that the assignment
    // destroys.
    for (NavMeshAgent* a : agents_)
        a->LeaveMesh();
    mesh_ = std::move(mesh);
    for (NavMeshAgent* a : agents_)
        a->JoinMesh(mesh_.get());
}

void NavigationSystem::OnSceneLoaded(Scene& scene) {
    // The mesh first: whatever else listens may already place agents on it.
    if (bakeOnSceneLoad && !SceneNavMeshBaker::CollectSources(scene).empty())
        BakeLoadedScene(scene);
    if (chainedSceneLoaded_)
        chainedSceneLoaded_(scene);
}

bool NavigationSystem::BakeLoadedScene(const Scene& scene) {
    auto mesh = SceneNavMeshBaker::Bake(scene, bakeSettings); // logs why it failed
    if (!mesh)
        return false;
    SetNavMesh(std::move(mesh));
    return true;
}

// Registering twice keeps a single entry but places the agent anew.
void NavigationSystem::Register(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end())
        agents_.push_back(&agent);
    agent.system_ = this;
    agent.JoinMesh(mesh_.get());
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    agent.LeaveMesh();
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void NavigationSystem::AfterUpdate(float deltaTime, float) {
    ++frame_;
    if (!mesh_)
        return;
    // Requests and speed limits of all agents are set before the crowd moves them in one step.
    for (NavMeshAgent* a : agents_)
        a->BeforeCrowdUpdate(frame_);
    // A paused clock freezes the crowd; requests wait in the crowd until time moves again.
    if (!(deltaTime > 0))
        return;
    mesh_->crowd()->update(deltaTime, nullptr);
    for (NavMeshAgent* a : agents_)
        a->AfterCrowdUpdate(deltaTime);
}

} // namespace engine
