#include "game/combat/CombatRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "game/combat/cameras/BulletCameraController.h"
#include "game/combat/cameras/CameraController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/cameras/TimeController.h"
#include "game/combat/guns/GunRegistration.h"

void TimeController::Describe(engine::Fields<TimeController>& f) {
    f.Field("slowdownValue", &TimeController::slowdownValue);
    f.Field("slowdownLength", &TimeController::slowdownLength);
}

void PlayerController::Describe(engine::Fields<PlayerController>& f) {
    f.Field("scopeOverlay", &PlayerController::scopeOverlay);
    f.Field("_FOVcache", &PlayerController::_FOVcache);
    f.Field("_FOVscoped", &PlayerController::_FOVscoped);
    f.Field("leftCamBound", &PlayerController::leftCamBound);
    f.Field("upCamBound", &PlayerController::upCamBound);
    f.Field("rightCamBound", &PlayerController::rightCamBound);
    f.Field("downCamBound", &PlayerController::downCamBound);
    f.Field("smoothTime", &PlayerController::smoothTime);
    f.Field("dataGun", &PlayerController::dataGun);
    f.Field("gunMovingPos", &PlayerController::gunMovingPos);
    f.Field("TapArea", &PlayerController::TapArea);
}

void BulletCameraController::Describe(engine::Fields<BulletCameraController>& f) {
    f.Field("bulletCam", &BulletCameraController::bulletCam);
    f.Field("_camMoveTarget", &BulletCameraController::_camMoveTarget);
    f.Field("_camRotationTarget", &BulletCameraController::_camRotationTarget);
}

void CameraController::Describe(engine::Fields<CameraController>& f) {
    f.Field("initCalls", &CameraController::initCalls);
}

void RegisterCombatComponents(engine::ComponentRegistry& r) {
    r.Register<CameraController>("CameraController");
    r.Register<BulletCameraController>("BulletCameraController");
    r.Register<TimeController>("TimeController");
    r.Register<PlayerController>("PlayerController");
    RegisterWeaponComponents(r);
}
