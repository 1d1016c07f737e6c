#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/Sprite.h"

// The house cards' pictures: per room item (by item id) one icon per level, and the two card
// backgrounds (0: coin offer, 1: video offer).
class HouseSystemTexture : public engine::DataAsset {
public:
    using SpriteRef = engine::AssetRef<engine::Sprite>;
    static void Describe(engine::Fields<HouseSystemTexture>& f);

    std::vector<std::vector<SpriteRef>> itemTextures;
    std::vector<SpriteRef> UIBackground;

    // Number of levels of an item (its icon count); 0 for an unknown item.
    int32_t LevelCount(int32_t itemId) const;
};
