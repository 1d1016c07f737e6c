#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

enum class PointerButton { Left, Right, Middle };

// One pointer's state as handlers see it. Positions are canvas pixels.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    PointerButton button = PointerButton::Left;
    // The object under the pointer (the raycast hit) and the one that took the press.
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;
    bool eligibleForClick = false;
    bool dragging = false;
    bool pressed = false;
    // A handler can turn the threshold off from OnInitializePotentialDrag.
    bool useDragThreshold = true;
};

} // namespace engine
