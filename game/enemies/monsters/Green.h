#pragma once

#include "game/enemies/monsters/BaseEnemy.h"

// A small monster whose pose does not react to normal bullets.
class Green : public BaseEnemy {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        BaseEnemy::Describe(f);
        f.Field("dataBrokenAnimGreen", &Green::dataBrokenAnimGreen);
    }

    // Normal hits leave the pose alone.
    void Awake() override {
        BaseEnemy::Awake();
        IsTakeEffectBullet = false;
    }

    // Its own broken-limb clips replace the shared set.
    void Start() override {
        BaseEnemy::Start();
        dataBrokenAnim = dataBrokenAnimGreen;
    }
    // The x-ray look on the first material slot only; the others keep their shader.
    void SetVisiable() override {
        for (const auto& ref : renderers)
            if (engine::MeshRenderer* r = ref.get(); r && !r->materials().empty())
                ApplyXRay(r->materials().front().get());
    }

    engine::AssetRef<DataBrokenAnim> dataBrokenAnimGreen;
};
