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

    // Its own broken-limb clips replace the shared set.
    void Start() override {
        BaseEnemy::Start();
        dataBrokenAnim = dataBrokenAnimBunny;
    }
    // The cymbal goes at the first throw and never comes back.
    void ThrowingObject() override {
        if (engine::GameObject* held = cymbal.get())
            held->SetActive(false);
        BaseEnemy::ThrowingObject();
    }

    engine::AssetRef<DataBrokenAnim> dataBrokenAnimBunny;
    engine::Ref<engine::GameObject> cymbal; // held in the hand
};
