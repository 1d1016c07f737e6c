/*
 * Helpers the projectiles share: finding the sound manager, vibrating by the player's setting,
 * spawning pooled effects and going back to the pool. The vibration and effect helpers do nothing
 * when the world, the player data or the effect prefab is absent.
 */
#include "game/combat/bullets/BaseBullet.h"

#include "engine/audio/Vibration.h"
#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/pool/SimplePool.h"
#include "game/world/GameWorld.h"

namespace {} // namespace

SoundManager* BaseBullet::Sound() {
    return SoundManager::Instance();
}

void BaseBullet::Vibrate(long milliseconds) {
    GameWorld* world = GameWorld::Current();
    PlayerDataManager* data = world ? world->PlayerData() : nullptr;
    if (data && data->GetVibrationSetting())
        engine::Vibration::Vibrate(milliseconds);
}

void BaseBullet::SpawnFx(const engine::AssetRef<engine::Prefab>& fx, const engine::Vector3& at) {
    if (const engine::Prefab* prefab = fx.get())
        SimplePool::Spawn(PoolTemplate(prefab), at, prefab->rootRotation());
}

void BaseBullet::SpawnFx(const engine::AssetRef<engine::Prefab>& fx, const engine::Vector3& at,
                         const engine::Quaternion& rotation) {
    if (const engine::Prefab* prefab = fx.get())
        SimplePool::Spawn(PoolTemplate(prefab), at, rotation);
}

void BaseBullet::ReturnToPool(bool kinematic) {
    // Both velocities are cleared before the body turns kinematic and the object is despawned.
    if (engine::Rigidbody* body = BulletRigid.get()) {
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(
            engine::Vector3::zero()); // a pooled copy must not fly its next shot spinning
        // False leaves the kinematic flag as it is; it does not make the body dynamic.
        if (kinematic)
            body->SetIsKinematic(true);
    }
    // Runs with or without a body.
    SimplePool::Despawn(&gameObject());
}
