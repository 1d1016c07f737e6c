/*
 * Turns pointer events and the focus flag into one selection state, and that state into a tint.
 * The pointer handlers only record flags; currentState ranks them on demand, so a change to the
 * interactable flag or a canvas group shows at the next query without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

void ColorBlock::Describe(Fields<ColorBlock>& f) {
    f.Field("normalColor", &ColorBlock::normalColor);
    f.Field("highlightedColor", &ColorBlock::highlightedColor);
    f.Field("pressedColor", &ColorBlock::pressedColor);
    f.Field("disabledColor", &ColorBlock::disabledColor);
    f.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    f.Field("fadeDuration", &ColorBlock::fadeDuration);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectOn(gameObject()).interactable;
}

SelectionState Selectable::currentState() const {
    // The order of the tests is the priority: a control that is not interactable reads as disabled
    // even while pressed or focused.
    if (!IsInteractable())
        return SelectionState::Disabled;
    // Sliding off during a press clears only the inside flag, so the control stops reading as
    // pressed, and reads so again if the pointer returns before release.
    if (isPointerDown_ && isPointerInside_)
        return SelectionState::Pressed;
    if (isPointerInside_ || focused_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::currentTint() const {
    Color c = colors.normalColor;
    switch (currentState()) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        c = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = colors.pressedColor;
        break;
    case SelectionState::Disabled:
        c = colors.disabledColor;
        break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button == PointerButton::Left)
        isPointerDown_ = true;
    // A touch has no hover: the press itself puts the pointer inside.
    isPointerInside_ = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // The inside flag stays set, so after release the control reads as highlighted until an exit
    // arrives.
    if (data.button == PointerButton::Left)
        isPointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
}

void Selectable::OnEnable() {
    UiRegistry::Of(Engine::Current()).selectables.Add(this);
}

void Selectable::OnDisable() {
    UiRegistry::Of(Engine::Current()).selectables.Remove(this);
    // Cleared so that a control disabled in the middle of a press does not come back pressed or
    // highlighted.
    isPointerDown_ = false;
    isPointerInside_ = false;
    focused_ = false;
}

} // namespace engine
