#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/Sprite.h"

// Icons of the shop items by item id, and the coin and key sprites.
class DataTexture : public engine::DataAsset {
public:
    using SpriteRef = engine::AssetRef<engine::Sprite>;
    static void Describe(engine::Fields<DataTexture>& f);

    std::vector<SpriteRef> ListIconHats;  // weapon icons
    std::vector<SpriteRef> ListIconSkins; // bullet icons
    SpriteRef IconCoin;
    std::vector<SpriteRef> ListIconSprKey; // 0: an owned key, 1: an empty key slot

    // The icon at position `id`, or an empty reference when `id` is outside the list.
    SpriteRef GetIconHat(int32_t id) const;
    SpriteRef GetIconSkin(int32_t id) const;
    SpriteRef GetIconKey(bool isActive) const;
};
