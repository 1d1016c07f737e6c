#pragma once

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/Sprite.h"

// The faces of the hostages' emoji bubble. Each entry is a sprite; the bubble's material takes
// the sprite's texture.
class DataEmojiType : public engine::DataAsset {
public:
    static void Describe(engine::Fields<DataEmojiType>& f);
    std::vector<engine::AssetRef<engine::Sprite>> HappyEmojiIcon;
    std::vector<engine::AssetRef<engine::Sprite>> SadEmojiIcon;
};
