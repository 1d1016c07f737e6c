#pragma once

#include <functional>

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

// The main camera rig: the start-of-level pose, and the last shot's view once the bullet
// camera hands over. Expected on the main camera's own node.
class CameraController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraController>& f);

    // The lobby's view of the level.
    static constexpr engine::Vector3 kRestPosition{0, 11, -25};
    static constexpr engine::Vector3 kRestAngles{14, 0, 0};
    // The last shot's rise and how fast the camera may turn to keep the monster in view.
    static constexpr float kLastShotRise = 50;
    static constexpr float kLastShotRiseTime = 2;
    static constexpr float kLastShotTurnPerFrame = 1.5f; // degrees

    engine::Ref<engine::Camera> camera; // the main camera
    engine::Vector3 offSet;
    engine::Ref<engine::Transform> _cacheCamTrans;
    int _enemyIndex = 0;
    engine::RoutineHandle _cameraRoutine;

    engine::Camera* Camera() const { return camera.get(); }

    void Init();
    void ResetCamera();
    void SetupLastShopCam(int enemyIndex);
    // Never calls `done`: the lobby's camera needs no set-up.
    void SetupCamera(const std::function<void()>& done) { (void)done; }

private:
    engine::Routine TweenCameraLastShot();
    engine::Transform* CameraNode() const;
};
