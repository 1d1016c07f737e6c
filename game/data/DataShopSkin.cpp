/*
 * Binds the shop catalogue to content field names, with weapon skins and bullet skins kept in two
 * separate lists.
 */
#include "game/data/DataShopSkin.h"

#include "engine/content/Fields.h"

void DataShop::Describe(engine::Fields<DataShop>& f) {
    f.Field("idSkin", &DataShop::idSkin);
    f.Field("numberCoinUnlock", &DataShop::numberCoinUnlock);
}

void DataShopSkin::Describe(engine::Fields<DataShopSkin>& f) {
    f.Field("listDataShopHats", &DataShopSkin::listDataShopHats);
    f.Field("listDataShopSkins", &DataShopSkin::listDataShopSkins);
}
