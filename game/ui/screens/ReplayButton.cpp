/*
 * Passes a press straight to the current game flow as a level replay; without a flow, nothing
 * happens.
 */
#include "game/ui/screens/ReplayButton.h"

#include "engine/content/Fields.h"
#include "game/ui/GameFlowApi.h"

void ReplayButton::Describe(engine::Fields<ReplayButton>&) {}

void ReplayButton::OnPointerDown(engine::PointerEventData&) {
    ClickReplay();
}

void ReplayButton::ClickReplay() {
    if (GameFlowApi* flow = GameFlowApi::Current())
        flow->ReplayLevel();
}
