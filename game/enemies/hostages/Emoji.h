#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// The hostage's emoji bubble, turned towards the main camera.
class Emoji : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Emoji>& f);
    // Taken on creation, not part of the template.
    engine::Ref<engine::Camera> cameraMain;

    void Awake() override;
    void Update() override;
};
