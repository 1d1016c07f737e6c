/*
 * Collects raw pointers to the objects of each scene the SceneManager visits, by walking down from
 * the root objects.
 */
#include "app/SceneObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace {
// Recurses once per level of the hierarchy, adding a parent before its children.
void Collect(engine::GameObject& go, std::vector<engine::GameObject*>& out) {
    out.push_back(&go);
    auto& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i)
        Collect(t.GetChild(i)->gameObject(), out);
}
} // namespace

std::vector<engine::GameObject*> AllObjects() {
    std::vector<engine::GameObject*> out;
    engine::SceneManager::Instance().ForEachScene([&](engine::Scene& scene) {
        for (engine::GameObject* root : scene.GetRootGameObjects())
            Collect(*root, out);
    });
    return out;
}
