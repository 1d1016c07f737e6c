/*
 * Turns a left click or a direct call into onClick; both go through Press, which does nothing
 * while the button is inactive or not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/content/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Button::Describe(Fields<Button>& f) {
    Selectable::Describe(f);
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left)
        return;
    Press();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable())
        return;
    onClick.Invoke();
}

} // namespace engine
