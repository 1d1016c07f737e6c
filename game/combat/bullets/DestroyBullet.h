#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/combat/bullets/BaseBullet.h"
#include "game/combat/bullets/TargetType.h"

// A destroy gun's projectile: it flies at a monster or a point and smashes buildings near it.
class DestroyBullet : public BaseBullet {
public:
    // Intact blocks this close to the projectile are swapped for their broken buildings.
    static constexpr float kSmashRadius = 8;
    // The arched flight: its length in seconds of game time and the height of the arch.
    static constexpr float kFlightTime = 1.2f;
    static constexpr float kArchHeight = 10;
    static constexpr float kDropSpeed = 15;

    float time = 0;
    float t01 = 0; // flight progress, time / 1.2
    engine::Ref<engine::Transform> targetTrans;
    engine::Vector3 groundPointPos;
    TargetType targetType = TargetType::Destroy;
    engine::RaycastHit hit;
    engine::Ref<engine::Camera> main;
    bool IsFire = false;
    bool isEnable = false;

    void SetTarget(engine::Transform* target);
    void SetGroundTarget(const engine::Vector3& target);

    // One flight step: smashes the intact blocks around the projectile; nothing moves it.
    virtual void BulletTrajectory();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    // The rocket's and the cannon ball's step: up and onto the target, then dropped.
    void ArchedTrajectory();
};
