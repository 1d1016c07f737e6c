/*
 * Fires the special weapons by handing the spawned bullet to one of two IFire strategies, which
 * Start picks from the gun type. Fire needs BaseGun::Fire to run first, since that fills
 * bulletObj; it then stills the copy's body and passes the copy on with its own effect templates.
 */
#include "game/combat/guns/DestroyGun.h"

#include "engine/content/Fields.h"
#include "game/audio/SoundManager.h"
#include "game/combat/bullets/BaseBullet.h"
#include "game/data/DataEnumNames.h"
#include "game/world/GameWorld.h"

void DestroyGun::Describe(engine::Fields<DestroyGun>& f) {
    BaseGun::Describe(f);
    f.Field("destroyGunType", &DestroyGun::destroyGunType);
}

void DestroyGun::Start() {
    switch (destroyGunType) {
    case GunTypeName::Plasma:
        _fireAlg = std::make_unique<FireNoBullet>(Main());
        break;
    case GunTypeName::Cannon:
    case GunTypeName::Bazooka:
    case GunTypeName::B52:
        _fireAlg = std::make_unique<FireHasBullet>(Main());
        break;
    default:
        // Without a strategy Fire still spawns the bullet and plays the sound, but launches
        // nothing.
        _fireAlg.reset();
        break;
    }
}

void DestroyGun::Fire() {
    BaseGun::Fire();
    if (GameWorld* world = GameWorld::Current())
        world->SetSlowMotion(false);
    if (SoundManager* sm = SoundManager::Instance())
        sm->PlayShootSoundFx(destroyGunType);
    engine::GameObject* copy = bulletObj.get();
    if (!copy)
        return;
    bulletRigid = copy->GetComponent<engine::Rigidbody>();
    if (bulletRigid) {
        // Kinematic keeps forces from moving the projectile, and the zeroed velocities drop what a
        // pooled copy may have kept from an earlier flight.
        bulletRigid->SetIsKinematic(true);
        bulletRigid->SetVelocity(engine::Vector3(0, 0, 0));
        bulletRigid->SetAngularVelocity(engine::Vector3(0, 0, 0));
    }
    // A gun fired before its first frame (the last shot of a switch) picks its algorithm now.
    if (!_fireAlg)
        Start();
    const BaseBullet* b = copy->GetComponent<BaseBullet>();
    if (_fireAlg && b)
        _fireAlg->SetFire(copy, b->exploreFx, b->bloodFx);
}
