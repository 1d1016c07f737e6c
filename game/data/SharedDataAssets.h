#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/FieldsFwd.h"
#include "game/data/TypeEquipment.h"

namespace engine {
class Sprite;
}

// One entry of the end-of-level reward track.
struct RewardEndGame {
    static void Describe(engine::Fields<RewardEndGame>& f);
    TypeEquipment Type = TypeEquipment::WEAPON;
    int32_t Id = 0;
    int32_t NumberWin = 0;
};

// The data assets several parts of the game share, handed out by the data manager. Their
// fields arrive with the parts that read them (shop icons, reward track, broken-limb clips,
// emoji textures, destroy-gun offer, monster icons).
class DataTexture : public engine::DataAsset {};
class DataRewardEndGame : public engine::DataAsset {
public:
    static void Describe(engine::Fields<DataRewardEndGame>& f);
    std::vector<RewardEndGame> Datas;
};
class DataBrokenAnim : public engine::DataAsset {};
class DataEmojiType : public engine::DataAsset {};
class DataGunItemReward : public engine::DataAsset {};
// Monster icons of the level's warning popup, indexed by TypeEnemyIcon.
class DataTypeEnemyIcon : public engine::DataAsset {
public:
    static void Describe(engine::Fields<DataTypeEnemyIcon>& f);
    std::vector<engine::AssetRef<engine::Sprite>> DataEnemyIconList;
};
