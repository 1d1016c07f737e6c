#include "game/combat/CombatRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "game/combat/BulletCameraController.h"
#include "game/combat/CameraController.h"
#include "game/combat/PlayerController.h"
#include "game/combat/TimeController.h"

void TimeController::Describe(engine::Fields<TimeController>& f) {
    f.Field("slowdownValue", &TimeController::slowdownValue);
    f.Field("slowdownLength", &TimeController::slowdownLength);
}

void PlayerController::Describe(engine::Fields<PlayerController>& f) {
    f.Field("IsShooting", &PlayerController::IsShooting);
    f.Field("IsPointUp", &PlayerController::IsPointUp);
    f.Field("IsShowEnemyPopup", &PlayerController::IsShowEnemyPopup);
}

void CameraController::Describe(engine::Fields<CameraController>& f) {
    f.Field("initCalls", &CameraController::initCalls);
}

void RegisterCombatComponents(engine::ComponentRegistry& r) {
    r.Register<CameraController>("CameraController");
    r.Register<BulletCameraController>("BulletCameraController");
    r.Register<TimeController>("TimeController");
    r.Register<PlayerController>("PlayerController");
}
