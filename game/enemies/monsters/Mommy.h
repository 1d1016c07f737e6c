#pragma once

#include "game/enemies/monsters/BaseEnemy.h"

// A large monster with its own broken-limb clips.
class Mommy : public BaseEnemy {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        BaseEnemy::Describe(f);
        f.Field("dataBrokenAnimMommy", &Mommy::dataBrokenAnimMommy);
    }

    engine::AssetRef<DataBrokenAnim> dataBrokenAnimMommy;
};
