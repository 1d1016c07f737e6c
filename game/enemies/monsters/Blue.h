#pragma once

#include "game/enemies/monsters/BaseEnemy.h"

// A monster with its own broken-limb clips.
class Blue : public BaseEnemy {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        BaseEnemy::Describe(f);
        f.Field("dataBrokenAnimBlue", &Blue::dataBrokenAnimBlue);
    }

    // Its own broken-limb clips replace the shared set.
    void Start() override {
        BaseEnemy::Start();
        dataBrokenAnim = dataBrokenAnimBlue;
    }

    engine::AssetRef<DataBrokenAnim> dataBrokenAnimBlue;
};
