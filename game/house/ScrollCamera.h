#pragma once

#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"

// Pans the room camera: a drag on this area (mouse or touch) moves the camera against the
// finger, the pad's stick moves it along the stick, and the camera stays within half the bound
// of its origin on either side.
class ScrollCamera : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler {
public:
    static void Describe(engine::Fields<ScrollCamera>& f);
    // Canvas pixels a fully pushed stick pans in a second, as if dragged.
    static constexpr float kStickPixelsPerSecond = 900.0f;

    engine::Vector2 prevPos;
    float velocity = 0.4f;
    engine::Vector2 CameraBound;
    engine::Ref<engine::Transform> cam;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void Update() override;
    // Moves the camera by a pointer travel of `delta` canvas pixels, then clamps it.
    void Pan(const engine::Vector2& delta);
};
