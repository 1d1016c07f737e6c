#pragma once

#include "game/enemies/monsters/BaseEnemy.h"

// The flying monster with a jet pack; it drops bombs once that joins with the enemies.
class FlyFuzzo : public BaseEnemy {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        BaseEnemy::Describe(f);
        f.Field("jetpackRenderer", &FlyFuzzo::jetpackRenderer);
        f.Field("boomTemplate", &FlyFuzzo::boomTemplate);
        f.Field("boomSpawnPos", &FlyFuzzo::boomSpawnPos);
    }

    // The jet pack; its object's direct children are the flame particle systems.
    engine::Ref<engine::MeshRenderer> jetpackRenderer;
    engine::AssetRef<engine::Prefab> boomTemplate;
    engine::Ref<engine::GameObject> boomSpawnPos;
    engine::RoutineHandle _IDelayDropBoom;
    bool _isDropBoom = true; // the bomb routine has yet to start
};
