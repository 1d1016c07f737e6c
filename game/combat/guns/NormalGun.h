#pragma once

#include <vector>

#include "game/combat/guns/BaseGun.h"
#include "game/enemies/monsters/BaseEnemy.h"

// The sniper rifle: a ray decides the hit at once and a visible bullet flies along with it.
class NormalGun : public BaseGun {
public:
    static void Describe(engine::Fields<NormalGun>& f);

    float shootForce = 0;
    // The weapon skins, one per shop item; only the equipped one is shown.
    std::vector<engine::Ref<engine::GameObject>> gunList;
    // The floating head-shot label.
    engine::AssetRef<engine::Prefab> x2Template;
    engine::AssetRef<engine::Prefab> bloodFx;
    engine::AssetRef<engine::Prefab> exploreFx;

    engine::Ref<BaseEnemy> m_enemy; // the monster of the last hit
};
