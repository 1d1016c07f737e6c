/*
 * Switches an item between its level models by activating one and deactivating the others.
 */
#include "game/house/ItemMesh.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"

void ItemMesh::SetLevel(int32_t value) {
    // The negative test comes first, so the cast only sees valid values. An empty list rejects
    // every level.
    if (value < 0 || static_cast<std::size_t>(value) >= meshesList.size()) {
        engine::Debug::Log("Upgrade level invalid");
        return;
    }
    level = value;
    // Visits the whole list, so the result does not depend on which models were active before.
    for (std::size_t i = 0; i < meshesList.size(); ++i)
        if (engine::GameObject* mesh = meshesList[i].get())
            mesh->SetActive(i == static_cast<std::size_t>(value));
}

void ItemMesh::Describe(engine::Fields<ItemMesh>& f) {
    f.Field("meshesList", &ItemMesh::meshesList);
    f.Field("level", &ItemMesh::level);
}
