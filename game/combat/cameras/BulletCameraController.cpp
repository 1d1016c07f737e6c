#include "game/combat/cameras/BulletCameraController.h"

#include "engine/content/Fields.h"

void BulletCameraController::Describe(engine::Fields<BulletCameraController>& f) {
    f.Field("bulletCam", &BulletCameraController::bulletCam);
    f.Field("_camMoveTarget", &BulletCameraController::_camMoveTarget);
    f.Field("_camRotationTarget", &BulletCameraController::_camRotationTarget);
}
