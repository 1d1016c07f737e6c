#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/Sprite.h"

// The monster pictures of a level's warning popup, indexed by the monster kind it announces.
class DataTypeEnemyIcon : public engine::DataAsset {
public:
    static void Describe(engine::Fields<DataTypeEnemyIcon>& f);

    static constexpr int kIconCount = 16;
    // The kind at each index. 2, 3, 4, 6 and 7 are looks of their own without a monster class:
    // a jet-pack flyer, a coin carrier, a winged baby, a winged bunny and a ghost.
    static constexpr std::array<std::string_view, kIconCount> kKindNames = {
        "Fuzzo", "Mommy", "Jetpack", "CoinBag", "WingBaby", "Armor",  "WingBunny", "Ghost",
        "Titan", "Baby",  "Bunny",   "Blue",    "Green",    "Orange", "Purple",    "Vasto"};

    std::vector<engine::AssetRef<engine::Sprite>> DataEnemyIconList;
};
