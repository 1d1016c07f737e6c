/*
 * Ties the mesh, its crowd and the agents to the frame loop. A scene load either gets its mesh at
 * once or leaves the scene in pendingBake_ for the next AfterUpdate; both ways a new mesh goes in
 * through SetNavMesh, which moves the agents over. AfterUpdate then hands requests to the crowd,
 * steps it and lets the agents read the results. Agents are held by raw pointer, so each must be
 * unregistered before it is destroyed.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/SceneNavMeshBaker.h"
#include "engine/nav/StoredNavMesh.h"

namespace engine {

namespace {
NavigationSystem*& CurrentSlot() {
    static NavigationSystem* current = nullptr;
    return current;
}

// An empty path tells UseStoredOrBake to bake without a warning.
std::filesystem::path BesideSceneInResources(const Scene& scene) {
    const AssetDatabase* db = Resources::database();
    if (!db || scene.path().empty())
        return {};
    return db->PathOf(NavMeshFile::PathBesideScene(scene.path()));
}
} // namespace

NavigationSystem::NavigationSystem(Engine& engine) : engine_(engine) {
    // Systems form a stack through previous_: the newest is current, and its destructor makes the
    // one before it current again.
    previous_ = CurrentSlot();
    CurrentSlot() = this;
    engine_.AddSubsystem(this);
    SceneManager& scenes = engine_.scenes();
    chainedSceneLoaded_ = std::move(scenes.sceneLoaded);
    scenes.sceneLoaded = [this](Scene& scene) { OnSceneLoaded(scene); };
    storedMeshFile = BesideSceneInResources;
}

NavigationSystem::~NavigationSystem() {
    // Puts back the hook found at construction, so a hook set since then goes with the system.
    engine_.scenes().sceneLoaded = std::move(chainedSceneLoaded_);
    engine_.RemoveSubsystem(this);
    // Agents may outlive the system; clearing system_ leaves them no pointer to it.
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
    pendingBake_ = nullptr;
    // Agents must leave while the old mesh and its crowd still exist; the assignment below
    // destroys them.
    for (NavMeshAgent* a : agents_)
        a->LeaveMesh();
    mesh_ = std::move(mesh);
    crowdRest_.Forget();
    for (NavMeshAgent* a : agents_)
        a->JoinMesh(mesh_.get());
}

void NavigationSystem::OnSceneLoaded(Scene& scene) {
    // The mesh first: whatever else listens may already place agents on it.
    if (bakeOnSceneLoad) {
        const std::vector<NavMeshBuildSource> sources = SceneNavMeshBaker::CollectSources(scene);
        if (!sources.empty() && SceneNavMeshBaker::BakesAtRunTime(scene)) {
            // The previous level's mesh is no ground for this one's agents.
            SetNavMesh(nullptr);
            // Set after SetNavMesh, which clears pendingBake_; in the other order the bake would
            // be lost.
            pendingBake_ = &scene;
        } else if (!sources.empty()) {
            // Needed even though SetNavMesh clears it too, because a failed bake never gets there
            // and an earlier scene would stay pending.
            pendingBake_ = nullptr;
            UseStoredOrBake(scene, sources);
        }
    }
    if (chainedSceneLoaded_)
        chainedSceneLoaded_(scene);
}

void NavigationSystem::UseStoredOrBake(const Scene& scene, const std::vector<NavMeshBuildSource>& sources) {
    const std::filesystem::path file = storedMeshFile ? storedMeshFile(scene) : std::filesystem::path();
    if (!file.empty()) {
        StoredNavMeshLoad stored = LoadStoredNavMesh(file, sources, bakeSettings);
        if (stored.mesh) {
            Debug::Log("NavMesh of scene '" + scene.name() + "' loaded from " + file.string() + ", " +
                       std::to_string(stored.mesh->polygonCount()) + " polygons");
            SetNavMesh(std::move(stored.mesh));
            return;
        }
        Debug::LogWarning("NavMesh of scene '" + scene.name() + "': the stored mesh " + file.string() +
                          " is not used (" + stored.problem + "); baking the scene instead");
    }
    BakeLoadedScene(scene);
}

bool NavigationSystem::BakeLoadedScene(const Scene& scene) {
    auto mesh = SceneNavMeshBaker::Bake(scene, bakeSettings); // logs why it failed
    if (!mesh)
        return false;
    SetNavMesh(std::move(mesh));
    return true;
}

// Compares addresses only and never reads through the argument, so a pointer to a scene already
// destroyed can be passed.
bool NavigationSystem::IsLoaded(const Scene* scene) const {
    bool found = false;
    engine_.scenes().ForEachScene([&](Scene& s) { found = found || (&s == scene && s.isLoaded()); });
    return found;
}

void NavigationSystem::Register(NavMeshAgent& agent) {
    // Registering twice keeps one entry, so an agent is updated once per pass, but it still joins
    // the mesh again.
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
    if (const Scene* scene = pendingBake_) {
        // Cleared before the bake so that a failed one is not tried again every frame. Baking
        // ahead of the crowd pass lets agents use the new mesh in this same frame.
        pendingBake_ = nullptr;
        if (IsLoaded(scene))
            BakeLoadedScene(*scene);
    }
    if (!mesh_)
        return;
    // Runs before the clock test, so requests reach the crowd even while time is paused.
    for (NavMeshAgent* a : agents_)
        a->BeforeCrowdUpdate(frame_);
    // A paused clock freezes the crowd; requests wait in the crowd until time moves again.
    if (!(deltaTime > 0))
        return;
    crowdRest_.Update(*mesh_->crowd(), deltaTime);
    for (NavMeshAgent* a : agents_)
        a->AfterCrowdUpdate(deltaTime);
}

} // namespace engine
