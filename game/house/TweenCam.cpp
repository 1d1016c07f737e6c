/*
 * Flies the room camera between two poses and hands over to a second camera object at the end.
 * Enabling the object puts it at the first pose in perspective, and StartTween then runs one
 * routine that blends position, rotation and field of view frame by frame. The shared flag behind
 * IsFlying is raised when the routine starts and lowered on its last line.
 */
#include "game/house/TweenCam.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace {
// The flight runs a fifth longer than authored and skips its first 0.3 s, so with the default
// second it lasts 0.9 s and starts a quarter of the way along.
constexpr float kDurationFactor = 1.2f;
constexpr float kClockStart = 0.3f;
} // namespace

engine::Camera* TweenCam::Cam() const {
    return gameObject().GetComponent<engine::Camera>();
}

// A flight cut short never reaches the line that lowers flying_, so the flag is reset here.
void TweenCam::OnEnable() {
    flying_ = false;
    if (TweenBegin)
        transform().SetPositionAndRotation(TweenBegin->position(), TweenBegin->rotation());
    if (engine::Camera* cam = Cam()) {
        cam->orthographic = false;
        cam->fieldOfView = lobbyFOV;
    }
}

void TweenCam::StartTween() {
    if (!isActiveAndEnabled())
        return;
    // Only one routine may move the camera. A second call restarts the flight from kClockStart
    // instead of running beside the first.
    StopRoutine(tween_);
    tween_ = StartRoutine(Tween());
}

engine::Routine TweenCam::Tween() {
    flying_ = true;
    const float duration = tweenDuration * kDurationFactor;
    float clock = kClockStart;
    engine::Camera* cam = Cam();
    if (cam) {
        cam->orthographic = true;
        cam->orthographicSize = orthoSize;
    }
    // A duration at or below kClockStart skips the loop: with tweenDuration 0.2 it is 0.24, and
    // the camera goes straight to TweenEnd.
    while (clock < duration) {
        clock += engine::Time::deltaTime();
        const float t = duration > 0 ? engine::Mathf::Clamp01(clock / duration) : 1.0f;
        if (TweenBegin && TweenEnd)
            transform().SetPositionAndRotation(
                engine::Vector3::Lerp(TweenBegin->position(), TweenEnd->position(), t),
                engine::Quaternion::Slerp(TweenBegin->rotation(), TweenEnd->rotation(), t));
        if (cam)
            cam->fieldOfView = engine::Mathf::Lerp(lobbyFOV, orthorFOV, t);
        co_await engine::NextFrame{};
    }
    if (TweenEnd)
        transform().SetPositionAndRotation(TweenEnd->position(), TweenEnd->rotation());
    // Only the position is handed over, so the second camera keeps its own rotation.
    if (engine::GameObject* ortho = orthoCam.get()) {
        ortho->SetActive(true);
        ortho->transform().SetPosition(transform().position());
    }
    flying_ = false;
}

void TweenCam::Describe(engine::Fields<TweenCam>& f) {
    f.Field("tweenDuration", &TweenCam::tweenDuration);
    f.Field("TweenBegin", &TweenCam::TweenBegin);
    f.Field("TweenEnd", &TweenCam::TweenEnd);
    f.Field("lobbyFOV", &TweenCam::lobbyFOV);
    f.Field("orthorFOV", &TweenCam::orthorFOV);
    f.Field("orthoSize", &TweenCam::orthoSize);
    f.Field("orthoCam", &TweenCam::orthoCam);
}
