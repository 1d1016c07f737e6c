#pragma once

#include "engine/core/PointerPhase.h"

#include "engine/math/Vector2.h"

namespace engine {

// The primary pointer (left mouse button or first finger) in reference-canvas pixels,
// origin bottom-left. A press outside the canvas (on a letterbox bar) is not reported;
// while pressed, moves and the release are reported even outside it, clamped to the canvas.
// Moves with nothing pressed are not reported (there is no hover on a touch screen).
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;
    bool pressed = false; // button or finger held after this event
};

} // namespace engine
