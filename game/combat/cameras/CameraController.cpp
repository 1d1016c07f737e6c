#include "game/combat/cameras/CameraController.h"

#include "engine/content/Fields.h"

void CameraController::Describe(engine::Fields<CameraController>& f) {
    f.Field("camera", &CameraController::camera);
    f.Field("initCalls", &CameraController::initCalls);
}
