#pragma once

#include "game/enemies/monsters/FlyFuzzo.h"

// A small flyer with a horn.
class FlyBaby : public FlyFuzzo {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        FlyFuzzo::Describe(f);
        f.Field("hornObj", &FlyBaby::hornObj);
    }

    // Outside the model, so it gets the x-ray look through newRenderers.
    engine::Ref<engine::GameObject> hornObj;
    std::vector<engine::Ref<engine::MeshRenderer>> newRenderers;
};
