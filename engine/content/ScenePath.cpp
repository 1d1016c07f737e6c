/*
 * Converts between objects and slash-separated paths: climbing the parents builds a path, and a
 * search by scene name follows one back.
 */
#include "engine/content/ScenePath.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

std::string ScenePathOf(const GameObject& object) {
    // Each parent goes in front, so Gun under Player in scene Game gives "Game/Player/Gun".
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    const Scene* scene = object.scene();
    return (scene ? scene->name() : std::string("?")) + "/" + path;
}

GameObject* FindByScenePath(std::string_view path) {
    Engine* engine = Engine::CurrentOrNull();
    // The first slash ends the scene name: "Game/Player/Gun" looks for "Player/Gun" in Game.
    const auto slash = path.find('/');
    if (!engine || slash == std::string_view::npos)
        return nullptr;
    Scene* scene = engine->scenes().GetSceneByName(path.substr(0, slash));
    return scene ? scene->Find(path.substr(slash + 1)) : nullptr;
}

std::string RelativePathOf(const GameObject& object, const Transform& root) {
    if (&object.transform() == &root)
        return ".";
    std::string path;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // Tested before the name is added, which keeps the root's own name out of the path.
        if (t == &root)
            return path;
        path = path.empty() ? t->gameObject().name : t->gameObject().name + "/" + path;
    }
    return {};
}

} // namespace engine
