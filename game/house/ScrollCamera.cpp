/*
 * Pans the room camera by pointer drag or gamepad stick. Both inputs become a pixel delta for Pan,
 * which scales it, moves the camera the opposite way and keeps it inside the bounds.
 */
#include "game/house/ScrollCamera.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/GamepadInput.h"
#include "engine/ui/PointerEventData.h"

void ScrollCamera::OnPointerDown(engine::PointerEventData& data) {
    // Sets the starting point, so the first drag measures from this press and not from where the
    // last one ended.
    prevPos = data.position;
}

void ScrollCamera::OnDrag(engine::PointerEventData& data) {
    Pan(data.position - prevPos);
    prevPos = data.position;
}

void ScrollCamera::Update() {
    const engine::GamepadInput* pad = engine::GamepadInput::Current();
    if (!pad)
        return;
    const engine::Vector2 stick = pad->aimStick();
    // A resting stick leaves the camera alone, so its position is not rewritten every frame.
    if (stick.x == 0 && stick.y == 0)
        return;
    // The stick points where the view goes; a drag pulls the room the other way.
    Pan(stick * (-kStickPixelsPerSecond * engine::Time::deltaTime()));
}

void ScrollCamera::Pan(const engine::Vector2& delta) {
    if (!cam)
        return;
    engine::Vector3 p = cam->localPosition();
    p.x -= delta.x * velocity;
    p.y -= delta.y * velocity;
    // CameraBound holds full extents centred on 0: a width of 10 allows x from -5 to 5. The
    // absolute value keeps the clamp's limits in order if a bound is negative.
    const float halfX = std::abs(CameraBound.x) / 2;
    const float halfY = std::abs(CameraBound.y) / 2;
    p.x = engine::Mathf::Clamp(p.x, -halfX, halfX);
    p.y = engine::Mathf::Clamp(p.y, -halfY, halfY);
    // Each pan puts the camera's local z back to 0, so any depth offset has to come from its
    // parent.
    p.z = 0;
    cam->SetLocalPosition(p);
}

void ScrollCamera::Describe(engine::Fields<ScrollCamera>& f) {
    f.Field("prevPos", &ScrollCamera::prevPos);
    f.Field("velocity", &ScrollCamera::velocity);
    f.Field("CameraBound", &ScrollCamera::CameraBound);
    f.Field("cam", &ScrollCamera::cam);
}
