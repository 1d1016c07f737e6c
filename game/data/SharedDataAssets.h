#pragma once

// Every data asset type of the game's content, for code that hands several of them out.
#include "game/data/DataBrokenAnim.h"
#include "game/data/DataEmojiType.h"
#include "game/data/DataGun.h"
#include "game/data/DataGunItemReward.h"
#include "game/data/DataNotification.h"
#include "game/data/DataRewardEndGame.h"
#include "game/data/DataShopSkin.h"
#include "game/data/DataTexture.h"
#include "game/data/DataTypeEnemyIcon.h"
#include "game/data/HouseSystemTexture.h"
