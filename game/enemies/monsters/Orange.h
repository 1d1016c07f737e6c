#pragma once

#include "game/enemies/monsters/BaseEnemy.h"

// A small monster whose pose does not react to normal bullets.
class Orange : public BaseEnemy {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        BaseEnemy::Describe(f);
        f.Field("dataBrokenAnimOrange", &Orange::dataBrokenAnimOrange);
    }

    // Normal hits leave the pose alone.
    void Awake() override {
        BaseEnemy::Awake();
        IsTakeEffectBullet = false;
    }

    // Its own broken-limb clips replace the shared set.
    void Start() override {
        BaseEnemy::Start();
        dataBrokenAnim = dataBrokenAnimOrange;
    }

    engine::AssetRef<DataBrokenAnim> dataBrokenAnimOrange;
};
