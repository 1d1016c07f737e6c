/*
 * Lets the level go on once the coin offer ends.
 */
#include "game/ui/screens/UIInGameReward.h"

#include "game/ui/GameFlowApi.h"

void UIInGameReward::Resume() {
    if (GameFlowApi* flow = GameFlowApi::Current())
        flow->ResumeInterInGame();
}
