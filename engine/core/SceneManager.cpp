/*
 * Keeps the loaded scenes in load order, plus one persistent scene outside that list for objects
 * that must outlive scene changes. Direct and queued loads share one path: a scene is listed,
 * filled by the installed builder, then its roots are activated and the loaded callback is raised.
 * Queued loads and unloads wait in a single queue that ProcessPending drains, so without that call
 * each frame no operation completes. The build list and the builder must be set before a load
 * runs.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// The persistent scene has no build entry, hence index -1, and counts as loaded from the start
// because no builder fills it.
SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", "", -1)) {
    persistent_->isLoaded_ = true;
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Instance() {
    return Engine::Current().scenes();
}

void SceneManager::SetBuildList(std::vector<BuildEntry> entries) {
    build_ = std::move(entries);
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount())
        return nullptr;
    return loaded_[index].get();
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : loaded_)
        if (s->buildIndex() == buildIndex)
            return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : loaded_)
        if (s->name() == name)
            return s.get();
    if (name == persistent_->name())
        return persistent_.get();
    return nullptr;
}

Scene* SceneManager::GetActiveScene() const {
    return active_;
}

// Compares addresses without reading through the pointer, so null or a scene already unloaded just
// gives false. The persistent scene is not in the list and cannot become active.
bool SceneManager::SetActiveScene(Scene* scene) {
    for (auto& s : loaded_)
        if (s.get() == scene) {
            active_ = scene;
            return true;
        }
    return false;
}

Scene* SceneManager::CreateScene(std::string name) {
    loaded_.push_back(std::make_unique<Scene>(std::move(name), "", -1));
    Scene* s = loaded_.back().get();
    s->isLoaded_ = true;
    if (!active_)
        active_ = s;
    return s;
}

Scene* SceneManager::BuildAndActivate(int buildIndex, std::string* error) {
    auto fail = [&](std::string message) -> Scene* {
        Debug::EngineError(message);
        if (error)
            *error = std::move(message);
        return nullptr;
    };
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings())
        return fail("scene build index " + std::to_string(buildIndex) + " is outside the build list (" +
                    std::to_string(sceneCountInBuildSettings()) + " scenes)");
    if (!builder_)
        return fail("no scene loader is installed");
    const BuildEntry& entry = build_[buildIndex];
    auto scene = std::make_unique<Scene>(entry.name, entry.path, buildIndex);
    Scene* raw = scene.get();
    // Listed before the builder runs, so lookups can find the scene while isLoaded() is still
    // false. Growth of the vector moves the owning pointers, not the scenes, so raw stays valid.
    loaded_.push_back(std::move(scene));
    std::string message;
    bool built = false;
    try {
        built = builder_(*raw, entry, message);
    } catch (const std::exception& ex) {
        message = "scene '" + entry.path + "' failed to load: " + ex.what();
    } catch (...) {
        message.clear();
    }
    if (!built) {
        // Tears down whatever roots the builder had made and unlists the scene; raw dangles after
        // this.
        DestroyScene(raw);
        return fail(message.empty() ? "scene '" + entry.path + "' failed to load" : message);
    }
    raw->isLoaded_ = true;
    if (!active_)
        active_ = raw;
    // Roots were built dormant; waking them in order runs every Awake/OnEnable of the scene
    // before any Start.
    for (GameObject* root : raw->GetRootGameObjects())
        if (root && !root->IsDestroyed())
            root->Activate(root->dormantActive_);
    if (sceneLoaded)
        sceneLoaded(*raw);
    return raw;
}

Scene* SceneManager::LoadScene(int buildIndex, std::string* error) {
    return BuildAndActivate(buildIndex, error);
}

// Single mode queues an unload for each scene loaded at the time of the call, ahead of the load,
// so those scenes are gone before the new one is built. With frame_ at 10, the entries are due in
// frame 11.
AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (mode == LoadSceneMode::Single) {
        for (auto& s : loaded_)
            pending_.push_back({Pending::Unload, s->buildIndex(), s.get(), frame_ + 1, nullptr});
    }
    pending_.push_back({Pending::Load, buildIndex, nullptr, frame_ + 1, op});
    op->progress_ = 0.1f;
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({Pending::Unload, scene ? scene->buildIndex() : -1, scene, frame_ + 1, op});
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(int buildIndex) {
    return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

void SceneManager::ProcessPending(int frame) {
    frame_ = frame;
    // Operations complete in request order; each waits at least until the next frame.
    while (!pending_.empty() && pending_.front().dueFrame <= frame) {
        // Moved out of the queue before it runs, so whatever callbacks do to the queue leaves this
        // operation intact. What they queue is due next frame at the earliest.
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        if (p.kind == Pending::Load) {
            std::string error;
            if (!BuildAndActivate(p.buildIndex, &error) && p.op) {
                p.op->Fail(std::move(error));
                continue;
            }
        } else {
            // The pointer may be stale, for instance after two unload requests for one scene, so
            // it is matched against the list before use.
            auto it =
                std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == p.scene; });
            if (it != loaded_.end())
                DestroyScene(p.scene);
            else
                Debug::EngineError("UnloadSceneAsync: the scene is not loaded");
        }
        if (p.op)
            p.op->Finish();
    }
}

void SceneManager::DestroyScene(Scene* scene) {
    Engine& e = Engine::Current();
    // Last root first, so callbacks see their scene shrink from the end.
    while (scene->rootCount() > 0) {
        GameObject* root = scene->roots_.back().get();
        e.DestroyNow(root);
        // DestroyNow detaches the root; guard against one that refused to go.
        if (scene->rootCount() > 0 && scene->roots_.back().get() == root)
            scene->roots_.pop_back();
    }
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == scene; });
    if (it != loaded_.end()) {
        // Ownership is taken out first, so the Scene itself dies at the end of this block, when
        // neither the list nor active_ refers to it. With A and B loaded and A active, unloading A
        // makes B active.
        std::unique_ptr<Scene> dead = std::move(*it);
        loaded_.erase(it);
        if (active_ == scene)
            active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    }
}

void SceneManager::UnloadAll() {
    pending_.clear();
    // In load order: the game scene goes first and still sees the level it was running.
    while (!loaded_.empty())
        DestroyScene(loaded_.front().get());
    Engine& e = Engine::Current();
    // Empties the persistent scene but keeps the Scene itself, since ForEachScene and
    // dontDestroyOnLoadScene dereference it unconditionally.
    while (persistent_->rootCount() > 0) {
        GameObject* root = persistent_->roots_.back().get();
        e.DestroyNow(root);
        if (persistent_->rootCount() > 0 && persistent_->roots_.back().get() == root)
            persistent_->roots_.pop_back();
    }
}

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene* scene) {
    if (!object || !scene || object->IsDestroyed())
        return;
    if (object->transform().parent()) {
        Debug::EngineError("MoveGameObjectToScene: '" + object->name + "' is not a root object");
        return;
    }
    Scene* from = object->scene_;
    if (from == scene)
        return;
    auto& roots = from->roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == object) {
            // Taken out before the erase, which would otherwise destroy the object along with its
            // slot.
            auto owned = std::move(*it);
            roots.erase(it);
            object->scene_ = scene;
            scene->roots_.push_back(std::move(owned));
            HierarchyChanged();
            return;
        }
    }
}

// Works on the topmost ancestor, since only roots can change scene; the object's whole tree moves
// with it.
void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    GameObject* root = &object->transform().root().gameObject();
    MoveGameObjectToScene(root, persistent_.get());
}

} // namespace engine
