#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

class GunHolder;

// A gun model the player controller holds under the main camera. Every shot leaves from the
// camera along its forward direction; the bullet template is spawned from the pool.
class BaseGun : public engine::Behaviour {
public:
    // Shared by every gun, so each one lists the same fields.
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        f.Field("loadBulletPos", &BaseGun::loadBulletPos);
        f.Field("loadBulletRot", &BaseGun::loadBulletRot);
        f.Field("fireFxTrans", &BaseGun::fireFxTrans);
        f.Field("fireFx", &BaseGun::fireFx);
        f.Field("bullet", &BaseGun::bullet);
    }

    // Where the gun rests under the camera between shots.
    static constexpr engine::Vector3 kRestPosition{1.0f, -2.5f, 1.4f};
    static constexpr float kShotRange = 500.0f;

    // The reload pose, local to the camera.
    engine::Vector3 loadBulletPos;
    engine::Vector3 loadBulletRot; // degrees
    engine::Ref<engine::Transform> fireFxTrans;
    engine::Ref<engine::ParticleSystem> fireFx;
    engine::AssetRef<engine::Prefab> bullet;

    // Per shot.
    engine::Ref<engine::GameObject> bulletObj;
    bool IsEnemy = false;
    engine::Ref<engine::Rigidbody> bulletRigid;
    engine::RaycastHit hit;
    engine::Ref<engine::Camera> main;

    void Awake() override;
    void OnDisable() override;

    // The hand that holds the gun; `owner` tells when it is gone.
    void SetHolder(GunHolder* holder, engine::Object* owner);
    GunHolder* Holder() const { return holderOwner_ ? holder_ : nullptr; }

    // The reload after every shot and at the start of play (1.1 s); it ends by handing the
    // input back to the holder.
    void Preparing();
    // Vibrates and spawns the bullet; the guns add the shot itself.
    virtual void Fire();
    void LoadBullet();
    void ExploreFx();

    // The main camera, looked up once it exists.
    engine::Camera* Main();

protected:
    // The damage the level gives the rifle's bullet, written on each shot (the bullet's own
    // for the destroy guns).
    float bulletDamage_ = 0;

private:
    GunHolder* holder_ = nullptr;
    engine::Ref<engine::Object> holderOwner_;
};
