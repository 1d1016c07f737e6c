#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// A monster's health bar, turned every frame to face the main camera.
class HeathBar : public engine::Behaviour {
public:
    static void Describe(engine::Fields<HeathBar>& f);

    void Awake() override;
    void Update() override;

    engine::Ref<engine::Camera> cameraMain; // taken on creation
};
