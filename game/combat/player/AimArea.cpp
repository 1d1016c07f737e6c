/*
 * Passes pointer events on to the player controller, checking on each event that it is active and
 * enabled. A press or release only sets a flag there for the controller's next Update, while a
 * drag turns the view within the call.
 */
#include "game/combat/player/AimArea.h"

#include "engine/content/Fields.h"
#include "engine/ui/PointerEventData.h"
#include "game/combat/player/PlayerController.h"

void AimArea::Describe(engine::Fields<AimArea>& f) {
    f.Field("player", &AimArea::player);
}

// A disabled or hidden controller hears nothing, as if it took the touches itself.
PlayerController* AimArea::Live() const {
    PlayerController* pc = player.get();
    return pc && pc->isActiveAndEnabled() ? pc : nullptr;
}

void AimArea::OnPointerDown(engine::PointerEventData& data) {
    if (PlayerController* pc = Live())
        pc->OnTouchDown(data.position);
}

void AimArea::OnDrag(engine::PointerEventData& data) {
    if (PlayerController* pc = Live())
        pc->OnTouchDrag(data.position);
}

void AimArea::OnPointerUp(engine::PointerEventData&) {
    if (PlayerController* pc = Live())
        pc->OnTouchUp();
}
