/*
 * Converts between objects and their scene paths, and lists the objects of the scenes.
 */
#include "app/ObjectPaths.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace {
// Adds a parent before its children, in child order.
void Collect(engine::GameObject& go, std::vector<engine::GameObject*>& out) {
    out.push_back(&go);
    auto& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i)
        Collect(t.GetChild(i)->gameObject(), out);
}
} // namespace

// Starts at the object and puts each parent's name in front: "Trigger" becomes "Gun/Trigger", then
// "Game/Gun/Trigger" with the scene. An object without a scene gets "?".
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    const engine::Scene* scene = object.scene();
    return (scene ? scene->name() : std::string("?")) + "/" + path;
}

// Splits at the first slash, so "Game/Gun/Trigger" looks up "Gun/Trigger" in scene "Game". A path
// without a slash, or an unknown scene, gives null.
engine::GameObject* FindByPath(std::string_view path) {
    auto slash = path.find('/');
    if (slash == std::string_view::npos)
        return nullptr;
    auto& scenes = engine::SceneManager::Instance();
    engine::Scene* scene = scenes.GetSceneByName(path.substr(0, slash));
    return scene ? scene->Find(path.substr(slash + 1)) : nullptr;
}

std::vector<engine::GameObject*> AllObjects() {
    std::vector<engine::GameObject*> out;
    auto& scenes = engine::SceneManager::Instance();
    for (int i = 0; i < scenes.sceneCount(); ++i)
        for (engine::GameObject* root : scenes.GetSceneAt(i)->GetRootGameObjects())
            Collect(*root, out);
    for (engine::GameObject* root : scenes.dontDestroyOnLoadScene().GetRootGameObjects())
        Collect(*root, out);
    return out;
}
