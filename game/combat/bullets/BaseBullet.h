#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

// A projectile template's shared part: its effects, its body and the damage of a hit.
class BaseBullet : public engine::Behaviour {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        f.Field("bloodFx", &BaseBullet::bloodFx);
        f.Field("exploreFx", &BaseBullet::exploreFx);
        f.Field("BulletRigid", &BaseBullet::BulletRigid);
        f.Field("Damage", &BaseBullet::Damage);
    }

    engine::AssetRef<engine::Prefab> bloodFx;
    engine::AssetRef<engine::Prefab> exploreFx;
    engine::Ref<engine::Rigidbody> BulletRigid;
    // The normal bullet's is replaced by the level's bullet damage on every shot.
    float Damage = 0;
};
