#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Fires onClick on a left-button click (press and release on it) while active and
// interactable. Listeners are added from code only.
class Button : public Selectable, public IPointerClickHandler {
public:
    static void Describe(engine::Fields<Button>& f);

    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // The click itself, for keyboard or gamepad submit: same rules, no pointer.
    void Press();
};

} // namespace engine
