/*
 * Shows an item's level by overriding one texture on its renderer.
 */
#include "game/house/ItemTexture.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"

void ItemTexture::SetLevel(int32_t value) {
    if (value < 0 || static_cast<std::size_t>(value) >= textureList.size()) {
        engine::Debug::Log("Upgrade level invalid");
        return;
    }
    // Recorded before the renderer check, so the level is kept even when there is nothing to draw
    // it on.
    level = value;
    if (!renderer)
        return;
    engine::MaterialPropertyBlock block;
    // Starts from the renderer's current overrides, so writing the block back changes the base map
    // and keeps the rest.
    renderer->GetPropertyBlock(block);
    const engine::TextureAsset* texture = textureList[static_cast<std::size_t>(value)].get();
    // A list entry with no loaded texture passes null instead of leaving the previous level's
    // texture in the block.
    block.SetTexture("_BaseMap", texture ? texture->texture : nullptr);
    renderer->SetPropertyBlock(block);
}

void ItemTexture::Describe(engine::Fields<ItemTexture>& f) {
    f.Field("renderer", &ItemTexture::renderer);
    f.Field("textureList", &ItemTexture::textureList);
    f.Field("level", &ItemTexture::level);
}
