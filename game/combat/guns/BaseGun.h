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
};
