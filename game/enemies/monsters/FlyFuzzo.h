#pragma once

#include "game/enemies/monsters/BaseEnemy.h"

// The flying monster with a jet pack: from the first frame of play it drops a bomb every 3 s
// until it dies.
class FlyFuzzo : public BaseEnemy {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        BaseEnemy::Describe(f);
        f.Field("jetpackRenderer", &FlyFuzzo::jetpackRenderer);
        f.Field("boomTemplate", &FlyFuzzo::boomTemplate);
        f.Field("boomSpawnPos", &FlyFuzzo::boomSpawnPos);
    }

    void Update() override;
    void Die() override;
    // Starts the bombs now; bound in the editor, no code calls it.
    void DropBoom();

    // The jet pack; its object's direct children are the flame particle systems.
    engine::Ref<engine::MeshRenderer> jetpackRenderer;
    engine::AssetRef<engine::Prefab> boomTemplate;
    engine::Ref<engine::GameObject> boomSpawnPos;
    engine::RoutineHandle _IDelayDropBoom;
    bool _isDropBoom = true; // the bomb routine has yet to start

private:
    engine::Routine IDelayToDropBoom();
};
