/*
 * Switches the main camera between a fixed rest pose and the view of the last kill.
 * SetupLastShopCam places the camera at the bullet rig's pose, starts a rise and a turning
 * routine, and brings time back to normal. The tween drives the height and the routine the
 * rotation, so the two do not fight. The routine has no end of its own: ResetCamera or the next
 * hand-over stops it through _cameraRoutine.
 */
#include "game/combat/cameras/CameraController.h"

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/cameras/BulletCameraController.h"
#include "game/combat/cameras/TimeController.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/world/GameWorld.h"

void CameraController::Describe(engine::Fields<CameraController>& f) {
    f.Field("camera", &CameraController::camera);
    f.Field("offSet", &CameraController::offSet);
    f.Field("_enemyIndex", &CameraController::_enemyIndex);
}

void CameraController::Init() {
    if (engine::Camera* cam = camera.get())
        _cacheCamTrans = &cam->transform();
}

// Works before Init as well: with nothing cached, the node comes straight from the camera, and the
// result is null only when that is missing too.
engine::Transform* CameraController::CameraNode() const {
    if (engine::Transform* cached = _cacheCamTrans.get())
        return cached;
    engine::Camera* cam = camera.get();
    return cam ? &cam->transform() : nullptr;
}

void CameraController::ResetCamera() {
    // Both the routine and the rise tween have to be stopped in this method, since either would
    // pull the camera off the rest pose on a later frame.
    if (_cameraRoutine) {
        StopRoutine(_cameraRoutine);
        _cameraRoutine = {};
    }
    transform().SetPositionAndRotation(kRestPosition, engine::Quaternion::Euler(kRestAngles));
    if (engine::Transform* node = CameraNode())
        engine::TransformTweens::KillTweens(*node);
}

void CameraController::SetupLastShopCam(int enemyIndex) {
    GameWorld* world = GameWorld::Current();
    engine::Transform* node = CameraNode();
    // The rig may already be hidden: the bullet hides it just before handing over.
    engine::GameObject* bullet = world ? world->ShotBullet() : nullptr;
    BulletCameraController* rig =
        bullet ? bullet->GetComponentInChildren<BulletCameraController>(true) : nullptr;
    if (node && rig) {
        const engine::Transform& from = rig->transform();
        node->SetPositionAndRotation(from.position(), from.rotation());
    }
    // Measured after the rig's pose is copied: a rig at height 12 gives a rise to 62. Without a
    // rig the camera rises from where it already is.
    if (node)
        engine::TransformTweens::MoveY(*node, node->position().y + kLastShotRise, kLastShotRiseTime);

    // Stored before the routine starts, because TweenCameraLastShot chooses its monster by this
    // field.
    _enemyIndex = enemyIndex;
    if (_cameraRoutine)
        StopRoutine(_cameraRoutine);
    _cameraRoutine = StartRoutine(TweenCameraLastShot());

    // Slow motion changed both the scale and the physics step, so both are put back.
    engine::Time::SetTimeScale(1);
    engine::Time::SetFixedDeltaTime(TimeController::kNormalFixedStep);

    if (!world)
        return;
    const std::vector<engine::Ref<BaseEnemy>>& enemies = world->Enemies();
    if (enemyIndex >= 0 && static_cast<size_t>(enemyIndex) < enemies.size())
        if (BaseEnemy* enemy = enemies[static_cast<size_t>(enemyIndex)].get())
            enemy->TurnOnRigid();
}

engine::Routine CameraController::TweenCameraLastShot() {
    GameWorld* world = GameWorld::Current();
    engine::Vector3 target = transform().position();
    if (world) {
        const std::vector<engine::Ref<BaseEnemy>>& enemies = world->Enemies();
        if (_enemyIndex >= 0 && static_cast<size_t>(_enemyIndex) < enemies.size())
            if (BaseEnemy* enemy = enemies[static_cast<size_t>(_enemyIndex)].get())
                target = enemy->transform().position();
    }
    // The monster is read once: its burst scatters the body, the view stays on where it stood.
    engine::Vector3 d = target - transform().position();
    co_await engine::NextFrame{};
    while (true) {
        if (engine::Transform* node = CameraNode()) {
            const engine::Quaternion look = engine::Quaternion::LookRotation(d, engine::Vector3::up());
            // The cap counts frames, not seconds: at 1.5 degrees each, a turn of 90 degrees takes
            // 60 frames.
            node->SetRotation(
                engine::Quaternion::RotateTowards(node->rotation(), look, kLastShotTurnPerFrame));
        }
        // The target stays fixed, but the direction to it changes as the camera rises, so it is
        // measured again for the next frame.
        d = target - transform().position();
        co_await engine::NextFrame{};
    }
}
