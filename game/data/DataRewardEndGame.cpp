/*
 * Binds the reward track and its entries to content field names; the order of Datas is the order
 * of the track.
 */
#include "game/data/DataRewardEndGame.h"

#include "engine/content/Fields.h"
#include "game/data/DataEnumNames.h"

void RewardEndGame::Describe(engine::Fields<RewardEndGame>& f) {
    f.Field("Type", &RewardEndGame::Type);
    f.Field("Id", &RewardEndGame::Id);
    f.Field("NumberWin", &RewardEndGame::NumberWin);
}

void DataRewardEndGame::Describe(engine::Fields<DataRewardEndGame>& f) {
    f.Field("Datas", &DataRewardEndGame::Datas);
}
