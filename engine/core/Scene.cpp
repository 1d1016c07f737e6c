/*
 * Holds a scene's root objects and looks objects up by name or by slash-separated path.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

// Defined here because destroying the roots needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        out.push_back(r.get());
    return out;
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name != first)
            continue;
        if (slash == std::string_view::npos)
            return r.get();
        // A miss below this root does not end the search; a later root of the same name may match.
        if (Transform* t = r->transform().Find(path.substr(slash + 1)))
            return &t->gameObject();
    }
    return nullptr;
}

} // namespace engine
