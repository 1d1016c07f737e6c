/*
 * Registers the player data manager as a component and the data tables as assets, each under a
 * text name. The names are separate string literals, so renaming a class leaves its registered
 * name unchanged, and a new asset type needs its own line here.
 */
#include "game/data/DataRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "game/data/DataEnumNames.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SharedDataAssets.h"

void RegisterDataComponents(engine::ComponentRegistry& r) {
    r.Register<PlayerDataManager>("PlayerDataManager");
    r.RegisterAsset<DataTexture>("DataTexture");
    r.RegisterAsset<DataRewardEndGame>("DataRewardEndGame");
    r.RegisterAsset<DataBrokenAnim>("DataBrokenAnim");
    r.RegisterAsset<DataEmojiType>("DataEmojiType");
    r.RegisterAsset<DataGunItemReward>("DataGunItemReward");
    r.RegisterAsset<DataTypeEnemyIcon>("DataTypeEnemyIcon");
    r.RegisterAsset<DataGun>("DataGun");
    r.RegisterAsset<DataShopSkin>("DataShopSkin");
    r.RegisterAsset<HouseSystemTexture>("HouseSystemTexture");
    r.RegisterAsset<DataNotification>("DataNotification");
}
