#pragma once

#include "game/enemies/monsters/BaseEnemy.h"

// A monster that holds a cymbal until its first throw.
class Bunny : public BaseEnemy {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        BaseEnemy::Describe(f);
        f.Field("dataBrokenAnimBunny", &Bunny::dataBrokenAnimBunny);
        f.Field("cymbal", &Bunny::cymbal);
    }

    engine::AssetRef<DataBrokenAnim> dataBrokenAnimBunny;
    engine::Ref<engine::GameObject> cymbal; // held in the hand
};
