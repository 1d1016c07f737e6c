#include "game/combat/destruction/ObjectSpawning.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

void ObjectSpawning::Describe(engine::Fields<ObjectSpawning>& f) {
    f.Field("generatedObjectArray", &ObjectSpawning::generatedObjectArray);
}

void ObjectSpawning::Start() {
    const int count = static_cast<int>(generatedObjectArray.size());
    if (count == 0)
        return;
    const int index = engine::Random::Range(0, count - 1);
    std::string error;
    const engine::Prefab* prop = generatedObjectArray[static_cast<std::size_t>(index)].get(&error);
    if (!prop) {
        engine::Debug::LogError("ObjectSpawning on '" + gameObject().name + "': entry " +
                                std::to_string(index) + " does not load: " + error);
        return;
    }
    engine::GameObject* copy =
        engine::Instantiate(*prop, nullptr, transform().position(), engine::Quaternion::identity());
    // Copies land in the active scene, the game's own while a level is loaded beside it: the prop
    // belongs to the spawner's level and leaves with it.
    if (copy && gameObject().scene())
        engine::SceneManager::Instance().MoveGameObjectToScene(copy, gameObject().scene());
}
