#pragma once

#include "engine/content/FieldsFwd.h"

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/UiMainLobby.h"
#include "game/ui/UiTop.h"

// Opens every screen on request. The screens themselves join with the screen framework; until
// then the openings that have no screen yet only record what was asked.
class UiController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UiController>& f);
    engine::Ref<::UiMainLobby> UiMainLobby;
    engine::Ref<::UiTop> UiTop;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> UiWin;
    engine::Ref<engine::GameObject> UiLose;
    engine::Ref<engine::GameObject> UIScope;

    void Init() {}
    void OpenLoading(bool isLoading);
    void OpenOfflineReward() { ++offlineRewardOpenings; }
    void OpenInGameReward() { ++inGameRewardOpenings; }
    void OpenUiWin(int gold);
    void OpenUiLose();
    void OpenDestroyGunReward() {}

    // Names of the screens shown now, for the automation driver.
    std::vector<std::string> ShownScreenNames() const;

    int offlineRewardOpenings = 0;
    int inGameRewardOpenings = 0;
    int lastWinGold = 0;
};
