/*
 * Starts the next wait once the gift is collected or paid for by video, by hiding the notice and
 * saving the time and the take count.
 */
#include "game/ui/screens/UIIdleReward.h"

#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/GameFlowApi.h"

void UIIdleReward::StartNextCooldown() {
    if (idleNotiImg)
        idleNotiImg->SetActive(false);
    PlayerDataManager* data = GameFlowApi::CurrentData();
    if (!data || !engine::Application::HasContext())
        return;
    // Grouped so the new time is not saved without the raised count.
    data->Together([data] {
        data->SetLastTimeTakeReward(engine::Clock::FormatLocal(engine::Application::clock().Now()));
        data->SetNumberTakeIdleReward(data->GetNumberTakeIdleReward() + 1);
    });
}
