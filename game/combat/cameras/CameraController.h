#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// The main camera: start-of-level pose and the last-shot view. Moves join with the cameras.
class CameraController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraController>& f);
    engine::Ref<engine::Camera> camera; // the main camera
    engine::Camera* Camera() const { return camera.get(); }
    void Init() { ++initCalls; }
    void ResetCamera() {}
    void SetupLastShopCam(int enemyIndex) { (void)enemyIndex; }
    int initCalls = 0;
};
