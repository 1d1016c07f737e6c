#pragma once

#include "game/enemies/monsters/BaseEnemy.h"

// A large monster with its own broken-limb clips.
class Mommy : public BaseEnemy {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        BaseEnemy::Describe(f);
        f.Field("dataBrokenAnimMommy", &Mommy::dataBrokenAnimMommy);
    }

    // Its own broken-limb clips replace the shared set.
    void Start() override {
        BaseEnemy::Start();
        dataBrokenAnim = dataBrokenAnimMommy;
    }

    engine::AssetRef<DataBrokenAnim> dataBrokenAnimMommy;
};
