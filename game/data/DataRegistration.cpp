/*
 * Connects the shared data types to the content system. The enum table pairs equipment names with
 * values, the Describe functions bind field names to members, and RegisterDataComponents puts the
 * manager and its assets into the registry under their class names.
 */
#include "game/data/DataRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/EnumTable.h"
#include "engine/ui/Sprite.h"
#include "game/data/PlayerDataManager.h"

// An explicit specialization has to be declared before the first use that would instantiate it, so
// it stays above the Describe functions.
template <> struct engine::EnumNames<TypeEquipment> {
    static constexpr engine::EnumName<TypeEquipment> entries[] = {{"WEAPON", TypeEquipment::WEAPON},
                                                                  {"BULLET", TypeEquipment::BULLET}};
};

void RewardEndGame::Describe(engine::Fields<RewardEndGame>& f) {
    f.Field("Type", &RewardEndGame::Type);
    f.Field("Id", &RewardEndGame::Id);
    f.Field("NumberWin", &RewardEndGame::NumberWin);
}

void DataRewardEndGame::Describe(engine::Fields<DataRewardEndGame>& f) {
    f.Field("Datas", &DataRewardEndGame::Datas);
}

void DataTypeEnemyIcon::Describe(engine::Fields<DataTypeEnemyIcon>& f) {
    f.Field("DataEnemyIconList", &DataTypeEnemyIcon::DataEnemyIconList);
}

void PlayerDataManager::Describe(engine::Fields<PlayerDataManager>& f) {
    f.Field("DataTexture", &PlayerDataManager::DataTexture);
    f.Field("DataRewardEndGame", &PlayerDataManager::DataRewardEndGame);
    f.Field("DataBrokenAnim", &PlayerDataManager::DataBrokenAnim);
    f.Field("DataEmojiType", &PlayerDataManager::DataEmojiType);
    f.Field("DataGunItemReward", &PlayerDataManager::DataGunItemReward);
    f.Field("DataTypeEnemyIcon", &PlayerDataManager::DataTypeEnemyIcon);
    // Lists only what content supplies; the event and the cached progression record are runtime
    // state and are left out.
    f.Field("ListRandomAmountEnemy", &PlayerDataManager::ListRandomAmountEnemy);
}

void RegisterDataComponents(engine::ComponentRegistry& r) {
    r.Register<PlayerDataManager>("PlayerDataManager");
    // These six assets are the types that PlayerDataManager's references point to.
    r.RegisterAsset<DataTexture>("DataTexture");
    r.RegisterAsset<DataRewardEndGame>("DataRewardEndGame");
    r.RegisterAsset<DataBrokenAnim>("DataBrokenAnim");
    r.RegisterAsset<DataEmojiType>("DataEmojiType");
    r.RegisterAsset<DataGunItemReward>("DataGunItemReward");
    r.RegisterAsset<DataTypeEnemyIcon>("DataTypeEnemyIcon");
}
