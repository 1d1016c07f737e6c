/*
 * Binds the shop, coin and key sprites to content and serves icons through one bounds-checked
 * lookup.
 */
#include "game/data/DataTexture.h"

#include "engine/content/Fields.h"

namespace {
DataTexture::SpriteRef At(const std::vector<DataTexture::SpriteRef>& list, int32_t id) {
    // With three icons, ids 0 to 2 pass, while -1 and 3 give the empty reference; an empty list
    // rejects every id.
    if (id < 0 || static_cast<std::size_t>(id) >= list.size())
        return {};
    return list[static_cast<std::size_t>(id)];
}
} // namespace

void DataTexture::Describe(engine::Fields<DataTexture>& f) {
    f.Field("ListIconHats", &DataTexture::ListIconHats);
    f.Field("ListIconSkins", &DataTexture::ListIconSkins);
    f.Field("IconCoin", &DataTexture::IconCoin);
    f.Field("ListIconSprKey", &DataTexture::ListIconSprKey);
}

DataTexture::SpriteRef DataTexture::GetIconHat(int32_t id) const {
    return At(ListIconHats, id);
}

DataTexture::SpriteRef DataTexture::GetIconSkin(int32_t id) const {
    return At(ListIconSkins, id);
}

DataTexture::SpriteRef DataTexture::GetIconKey(bool isActive) const {
    return At(ListIconSprKey, isActive ? 0 : 1);
}
