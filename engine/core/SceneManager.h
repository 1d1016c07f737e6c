#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

struct BuildEntry {
    std::string name;
    std::string path; // content-relative scene file
};

// Fills a fresh scene from its file. Returns false with a message naming file and object path.
using SceneBuilder = std::function<bool(Scene& scene, const BuildEntry& entry, std::string& error)>;

// Scenes by build index, loaded and unloaded over later frames.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // The running engine's manager.
    static SceneManager& Instance();

    void SetBuildList(std::vector<BuildEntry> entries);
    void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    const std::vector<BuildEntry>& buildList() const { return build_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }

    // Loaded scenes in load order (the hidden DontDestroyOnLoad scene is not listed).
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetActiveScene() const;
    bool SetActiveScene(Scene* scene);

    // Loads synchronously (start-up of the game scene). Null with `error` set on failure.
    Scene* LoadScene(int buildIndex, std::string* error = nullptr);
    AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
    AsyncOperationPtr UnloadSceneAsync(Scene* scene);
    AsyncOperationPtr UnloadSceneAsync(int buildIndex);
    bool HasPendingOperations() const { return !pending_.empty(); }

    void MoveGameObjectToScene(GameObject* object, Scene* scene);
    void DontDestroyOnLoad(GameObject* object);
    Scene& dontDestroyOnLoadScene() { return *persistent_; }
    // Every loaded scene in load order, then the persistent one: where live objects can be.
    template <class F> void ForEachScene(F&& visit) {
        for (const auto& scene : loaded_)
            if (scene)
                visit(*scene);
        visit(*persistent_);
    }
    // Bumped whenever an object changes parent, sibling place or scene, so lists kept in
    // hierarchy order (what draws, what takes pointer hits) know to sort again.
    unsigned hierarchyVersion() const { return hierarchyVersion_; }
    void HierarchyChanged() { ++hierarchyVersion_; }
    // An empty scene for objects made with no scene loaded (tests, tools).
    Scene* CreateScene(std::string name);

    // Called by the engine once per frame, before the start pass.
    void ProcessPending(int frame);
    // Destroys every scene (engine shutdown).
    void UnloadAll();

    // Raised after a scene finished loading and its objects were activated.
    std::function<void(Scene&)> sceneLoaded;

private:
    struct Pending {
        enum Kind { Load, Unload } kind;
        int buildIndex;
        Scene* scene;
        int dueFrame;
        AsyncOperationPtr op;
    };
    Scene* BuildAndActivate(int buildIndex, std::string* error);
    void DestroyScene(Scene* scene);

    std::vector<BuildEntry> build_;
    SceneBuilder builder_;
    unsigned hierarchyVersion_ = 0;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::deque<Pending> pending_;
    int frame_ = 0;
};

} // namespace engine
