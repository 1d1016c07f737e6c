#pragma once

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldsFwd.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureAsset.h"
#include "game/house/ItemRoom.h"

// An item with one texture per level on the same model, set through the renderer's overrides
// so the shared material stays untouched.
class ItemTexture : public ItemRoom {
public:
    static void Describe(engine::Fields<ItemTexture>& f);

    engine::Ref<engine::MeshRenderer> renderer;
    std::vector<engine::AssetRef<engine::TextureAsset>> textureList;
    int32_t level = 0;

    int32_t GetMaxLevel() const override { return static_cast<int32_t>(textureList.size()) - 1; }
    // A level past the list keeps the current look and says so, like a model item.
    void SetLevel(int32_t level) override;
};
