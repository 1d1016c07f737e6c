#pragma once

#include "game/enemies/monsters/FlyFuzzo.h"

// A small flyer with a horn. It drops bombs like every flyer; its death is the small kinds'
// (the burst ends the bomb routine and takes the jet-pack flames with it).
class FlyBaby : public FlyFuzzo {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        FlyFuzzo::Describe(f);
        f.Field("hornObj", &FlyBaby::hornObj);
    }

    FlyBaby() { ignoresDestroyBody_ = true; }

    void Start() override { StartWithHorn(nullptr, hornObj.get(), newRenderers); }
    void Die() override { DieSteps(false); }

    // Outside the model, so it gets the x-ray look through newRenderers.
    engine::Ref<engine::GameObject> hornObj;
    std::vector<engine::Ref<engine::MeshRenderer>> newRenderers;
};
