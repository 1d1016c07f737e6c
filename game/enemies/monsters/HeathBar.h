#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// A monster's health bar, turned to face the main camera.
class HeathBar : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cameraMain; // taken on creation
};
