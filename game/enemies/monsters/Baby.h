#pragma once

#include "game/enemies/monsters/BaseEnemy.h"

// A small monster with a horn.
class Baby : public BaseEnemy {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        BaseEnemy::Describe(f);
        f.Field("dataBrokenAnimBaby", &Baby::dataBrokenAnimBaby);
        f.Field("hornObj", &Baby::hornObj);
    }

    Baby() { ignoresDestroyBody_ = true; }

    void Start() override { StartWithHorn(&dataBrokenAnimBaby, hornObj.get(), newRenderers); }
    // Its burst centre is never switched off.
    void Die() override { DieSteps(false); }

    engine::AssetRef<DataBrokenAnim> dataBrokenAnimBaby;
    // Outside the model, so it gets the x-ray look through newRenderers.
    engine::Ref<engine::GameObject> hornObj;
    std::vector<engine::Ref<engine::MeshRenderer>> newRenderers;
};
