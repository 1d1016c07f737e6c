#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

// The camera rig that rides with the last bullet: its camera glides to a side view.
class BulletCameraController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<BulletCameraController>& f);

    // The glide speed, units of local distance per second of game time.
    static constexpr float kGlideSpeed = 200;

    engine::Ref<engine::Camera> bulletCam;
    // Where the camera glides to, local to the rig.
    engine::Vector3 _camMoveTarget{-17, 0, 10};
    engine::Vector3 _camRotationTarget{-1, 111, 1}; // degrees
    float moveTime = 0;                             // seconds, from the distance to travel

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void CalculateTime();

private:
    // The camera's authored pose: a pooled bullet's next last shot glides from it again.
    engine::Vector3 startPosition_;
    engine::Quaternion startRotation_;
};
