#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/FieldsFwd.h"
#include "game/data/TypeEquipment.h"

// One entry of the end-of-level reward track.
struct RewardEndGame {
    static void Describe(engine::Fields<RewardEndGame>& f);
    TypeEquipment Type = TypeEquipment::WEAPON;
    int32_t Id = 0;
    int32_t NumberWin = 0;
};

// The reward track, walked in order.
class DataRewardEndGame : public engine::DataAsset {
public:
    static void Describe(engine::Fields<DataRewardEndGame>& f);
    std::vector<RewardEndGame> Datas;
};
