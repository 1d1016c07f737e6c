#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its root objects in order, plus settings the loader fills in.
class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return isLoaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    // First root with this name, then slash paths below it ("UI/Lobby/Play").
    GameObject* Find(std::string_view path) const;

    // Asset id of the skybox material; the renderer reads it.
    std::string skybox;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Engine;
    std::string name_;
    std::string path_;
    int buildIndex_;
    bool isLoaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
