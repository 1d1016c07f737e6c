/*
 * Keeps one process-wide database pointer and sends prefab loads to it.
 */
#include "engine/content/Resources.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
// Returns a reference to the pointer itself, so that SetDatabase can assign through it.
AssetDatabase*& Slot() {
    static AssetDatabase* database = nullptr;
    return database;
}
} // namespace

// Does not take ownership: install null before the database is destroyed.
void Resources::SetDatabase(AssetDatabase* database) {
    Slot() = database;
}
AssetDatabase* Resources::database() {
    return Slot();
}

const Prefab* Resources::LoadPrefab(std::string_view id) {
    if (!Slot())
        return nullptr;
    std::string error;
    const Prefab* prefab = Slot()->Load<Prefab>(id, &error);
    if (!prefab)
        Debug::Log("Resources: " + error);
    return prefab;
}

} // namespace engine
