#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

class SoundManager;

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

protected:
    // Collision layers the bullets test by number.
    static constexpr int kGroundLayer = 8;
    static constexpr int kHostageLayer = 9;
    static constexpr int kBodyPartLayer = 14;
    static constexpr int kBrickLayer = 19;
    static constexpr int kArmourLayer = 21;
    static constexpr int kBlockLayer = 23;
    static constexpr int kLastShotLayer = 25;
    static constexpr int kPumpkinLayer = 28;

    // The scene's sound manager, or null in a scene without one.
    static SoundManager* Sound();
    // Vibrates when the player has vibration on.
    static void Vibrate(long milliseconds);
    // A pooled copy of the effect; the template's own rotation when none is given.
    static void SpawnFx(const engine::AssetRef<engine::Prefab>& fx, const engine::Vector3& at);
    static void SpawnFx(const engine::AssetRef<engine::Prefab>& fx, const engine::Vector3& at,
                        const engine::Quaternion& rotation);
    // Turns an effect's up axis onto a surface normal.
    static engine::Quaternion UpToNormal(const engine::Vector3& normal) {
        return engine::Quaternion::FromToRotation(engine::Vector3::up(), normal);
    }

    // Stops the body and parks the bullet in the pool.
    void ReturnToPool(bool kinematic);
};
