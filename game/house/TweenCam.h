#pragma once

#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
}

// The room camera's flight from its lobby pose into the room. Each time its object is shown it
// starts again from TweenBegin as a perspective camera.
class TweenCam : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TweenCam>& f);

    float tweenDuration = 1.0f;
    engine::Ref<engine::Transform> TweenBegin;
    engine::Ref<engine::Transform> TweenEnd;
    float lobbyFOV = 60.0f;
    float orthorFOV = 90.0f;
    float orthoSize = 90.0f;
    engine::Ref<engine::GameObject> orthoCam; // shown at the end of the flight, where it ends

    void OnEnable() override;
    void StartTween();
    bool IsFlying() const { return flying_; }

private:
    engine::Camera* Cam() const;
    engine::Routine Tween();
    engine::RoutineHandle tween_{};
    bool flying_ = false;
};
