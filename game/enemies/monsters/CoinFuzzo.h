#pragma once

#include "game/enemies/monsters/BaseEnemy.h"

// A monster that pays out coins when it dies.
class CoinFuzzo : public BaseEnemy {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        BaseEnemy::Describe(f);
        f.Field("coinFxTemplate", &CoinFuzzo::coinFxTemplate);
        f.Field("generatePos", &CoinFuzzo::generatePos);
    }

    static constexpr int kCoinReward = 50;
    static constexpr float kCoinFxLife = 5; // game seconds before the effect goes back to the pool

    void Die() override;

    engine::AssetRef<engine::Prefab> coinFxTemplate;
    engine::Ref<engine::GameObject> generatePos; // where the coin effect appears
};
