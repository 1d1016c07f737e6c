#pragma once

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/Sprite.h"
#include "game/data/GunTypeName.h"

// One gun the destroy-gun offer may lend.
struct DestroyGunItem {
    static void Describe(engine::Fields<DestroyGunItem>& f);
    engine::AssetRef<engine::Sprite> GunIcon;
    ::GunTypeName GunTypeName = ::GunTypeName::Cannon;
};

// The guns the destroy-gun offer picks from.
class DataGunItemReward : public engine::DataAsset {
public:
    static void Describe(engine::Fields<DataGunItemReward>& f);
    std::vector<DestroyGunItem> DestroyGunItemList;
};
