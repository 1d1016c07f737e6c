#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

// How a destroy gun turns its spawned bullet into a shot.
class IFire {
public:
    virtual ~IFire() = default;
    virtual void SetFire(engine::GameObject* bulletObj, const engine::AssetRef<engine::Prefab>& exploreFx,
                         const engine::AssetRef<engine::Prefab>& bloodFx) = 0;
};

// The projectile guns: the bullet flies at the aimed monster part or point.
class FireHasBullet final : public IFire {
public:
    explicit FireHasBullet(engine::Camera* mainCamera) : _mainCamera(mainCamera) {}
    void SetFire(engine::GameObject* bulletObj, const engine::AssetRef<engine::Prefab>& exploreFx,
                 const engine::AssetRef<engine::Prefab>& bloodFx) override;

    engine::Ref<engine::Camera> _mainCamera;
    engine::RaycastHit _hit;
};

// The plasma gun: no projectile, the ray itself destroys what it meets.
class FireNoBullet final : public IFire {
public:
    static constexpr float kDamage = 100.0f;
    static constexpr float kBuildingForce = 60.0f;
    static constexpr float kPumpkinForce = 26.0f;

    explicit FireNoBullet(engine::Camera* mainCamera) : _mainCamera(mainCamera) {}
    void SetFire(engine::GameObject* bulletObj, const engine::AssetRef<engine::Prefab>& exploreFx,
                 const engine::AssetRef<engine::Prefab>& bloodFx) override;

    engine::Ref<engine::Camera> _mainCamera;
    engine::RaycastHit _hit;
};
