#pragma once

#include "engine/content/DataAsset.h"

// The data assets several parts of the game share, handed out by the data manager. Their
// fields arrive with the parts that read them (shop icons, reward track, broken-limb clips,
// emoji textures, destroy-gun offer, monster icons).
class DataTexture : public engine::DataAsset {};
class DataRewardEndGame : public engine::DataAsset {};
class DataBrokenAnim : public engine::DataAsset {};
class DataEmojiType : public engine::DataAsset {};
class DataGunItemReward : public engine::DataAsset {};
class DataTypeEnemyIcon : public engine::DataAsset {};
