/*
 * Glides the bullet camera from its starting local pose to a side view whenever the rig is
 * enabled, and puts it back when the rig is disabled. Awake has to store that pose before the
 * first glide moves the camera. OnEnable then works out the duration and starts the move and the
 * turn with it, so both end together.
 */
#include "game/combat/cameras/BulletCameraController.h"

#include "engine/content/Fields.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

void BulletCameraController::Describe(engine::Fields<BulletCameraController>& f) {
    f.Field("bulletCam", &BulletCameraController::bulletCam);
    f.Field("_camMoveTarget", &BulletCameraController::_camMoveTarget);
    f.Field("_camRotationTarget", &BulletCameraController::_camRotationTarget);
    f.Field("moveTime", &BulletCameraController::moveTime);
}

void BulletCameraController::Awake() {
    if (engine::Camera* cam = bulletCam.get()) {
        startPosition_ = cam->transform().localPosition();
        startRotation_ = cam->transform().localRotation();
    }
}

void BulletCameraController::OnEnable() {
    engine::Camera* cam = bulletCam.get();
    if (!cam)
        return;
    CalculateTime();
    // Game time: in slow motion the glide lasts as long as the bullet's flight.
    engine::Transform& node = cam->transform();
    engine::TransformTweens::LocalMove(node, _camMoveTarget, moveTime);
    engine::TransformTweens::LocalRotate(node, _camRotationTarget, moveTime);
}

void BulletCameraController::CalculateTime() {
    engine::Camera* cam = bulletCam.get();
    if (!cam)
        return;
    // From local (0, 0, 0) the default target (-17, 0, 10) is about 19.7 units away, which gives
    // roughly 0.099 seconds. A value loaded into moveTime is overwritten here.
    moveTime = engine::Vector3::Distance(_camMoveTarget, cam->transform().localPosition()) / kGlideSpeed;
}

void BulletCameraController::OnDisable() {
    engine::Camera* cam = bulletCam.get();
    if (!cam)
        return;
    engine::Transform& node = cam->transform();
    // Killed before the pose is written, because a glide still running would carry the camera off
    // again.
    engine::TransformTweens::KillTweens(node);
    node.SetLocalPosition(startPosition_);
    node.SetLocalRotation(startRotation_);
}
