/*
 * Binds the house card pictures to content and derives an item's level count from its icons.
 */
#include "game/data/HouseSystemTexture.h"

#include "engine/content/Fields.h"

void HouseSystemTexture::Describe(engine::Fields<HouseSystemTexture>& f) {
    f.Field("itemTextures", &HouseSystemTexture::itemTextures);
    f.Field("UIBackground", &HouseSystemTexture::UIBackground);
}

int32_t HouseSystemTexture::LevelCount(int32_t itemId) const {
    if (itemId < 0 || static_cast<std::size_t>(itemId) >= itemTextures.size())
        return 0;
    // An item with four icons has four levels; a known item without icons gives 0, just like an
    // unknown one.
    return static_cast<int32_t>(itemTextures[static_cast<std::size_t>(itemId)].size());
}
