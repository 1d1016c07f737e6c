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
    float time = 0;
    float t01 = 0; // flight progress, time / 1.2
    engine::Ref<engine::Transform> targetTrans;
    engine::Vector3 groundPointPos;
    TargetType targetType = TargetType::Destroy;
    engine::RaycastHit hit;
    engine::Ref<engine::Camera> main;
    bool IsFire = false;
    bool isEnable = false;
};
