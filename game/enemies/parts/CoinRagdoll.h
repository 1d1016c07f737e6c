#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Scatters coins around itself and blows them apart.
class CoinRagdoll : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CoinRagdoll>& f);

    engine::AssetRef<engine::Prefab> coinTemplate;

    // The coins made since the last clear, and the latest of them.
    std::vector<engine::Ref<engine::GameObject>> coinList;
    engine::Ref<engine::GameObject> _coin;

    static constexpr float kScatterRadius = 6.0f;
    static constexpr float kDropForce = 5.0f;
    static constexpr float kDropRadius = 3.0f;

    // `coinAmount` coins from the pool, each somewhere within the scatter radius.
    void GeneratingCoin(int coinAmount);
    // Returns every coin to the pool.
    void ClearingCoin();
    // Lets every coin fall, pushed outwards from here.
    void DropCoin();
};
