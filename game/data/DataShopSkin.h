#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/FieldsFwd.h"

// One shop catalogue entry. The shop pairs cards, icons and saved flags by position, so the
// entry at position i must have idSkin i.
struct DataShop {
    static void Describe(engine::Fields<DataShop>& f);
    int32_t idSkin = 0;
    int32_t numberCoinUnlock = 0; // shown on the card
};

// The shop catalogue: weapon skins ("hats") and bullet skins.
class DataShopSkin : public engine::DataAsset {
public:
    static void Describe(engine::Fields<DataShopSkin>& f);
    std::vector<DataShop> listDataShopHats;
    std::vector<DataShop> listDataShopSkins;
};
