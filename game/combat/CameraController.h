#pragma once

#include "engine/core/Behaviour.h"

// The main camera: start-of-level pose and the last-shot view. Moves join with the cameras.
class CameraController : public engine::Behaviour {
public:
    void Init() { ++initCalls; }
    void ResetCamera() {}
    int initCalls = 0;
};
