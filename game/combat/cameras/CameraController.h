#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"

// The main camera: start-of-level pose and the last-shot view. Moves join with the cameras.
class CameraController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraController>& f);
    void Init() { ++initCalls; }
    void ResetCamera() {}
    int initCalls = 0;
};
