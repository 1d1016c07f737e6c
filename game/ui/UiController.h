#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/screens/DestroyGunRewardPopup.h"
#include "game/ui/screens/MoreGamePanel.h"
#include "game/ui/screens/OfflineRewardPopup.h"
#include "game/ui/screens/OnlineRewardPopup.h"
#include "game/ui/screens/PopupRateGame.h"
#include "game/ui/screens/PopupRewardEndGame.h"
#include "game/ui/screens/UIIdleReward.h"
#include "game/ui/screens/UIInGameReward.h"
#include "game/ui/screens/UIScope.h"
#include "game/ui/screens/UISetting.h"
#include "game/ui/screens/UiLose.h"
#include "game/ui/screens/UiMainLobby.h"
#include "game/ui/screens/UiRoom.h"
#include "game/ui/screens/UiTop.h"
#include "game/ui/screens/UiWin.h"
#include "game/ui/screens/shop/ShopCharacter.h"

namespace engine {
class BackInput;
}

// Holds every screen and opens them on request, so game code never touches screen objects.
class UiController : public engine::Behaviour {
public:
    // Defined in UiRegistration.cpp; a new Ref needs its own line there as well.
    static void Describe(engine::Fields<UiController>& f);

    engine::Ref<::UiMainLobby> UiMainLobby;
    engine::Ref<::UiLose> UiLose;
    engine::Ref<::UiWin> UiWin;
    engine::Ref<::ShopCharacter> ShopCharater;
    engine::Ref<::UiTop> UiTop;
    engine::Ref<::DestroyGunRewardPopup> DestroyGunRewardPopup;
    engine::Ref<::OfflineRewardPopup> OfflineRewardPopup;
    engine::Ref<::OnlineRewardPopup> OnlineRewardPopup;
    engine::Ref<::UIIdleReward> IdleRewardPopup;
    engine::Ref<::UIInGameReward> InGameRewardPopup;
    engine::Ref<::UIScope> UIScope;
    engine::Ref<::PopupRewardEndGame> PopupRewardEndGame;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> ObjTutHand;
    engine::Ref<engine::GameObject> ObjJoyStick;
    engine::Ref<::UiRoom> UiRoom;
    engine::Ref<::MoreGamePanel> MoreGamePanel;
    engine::Ref<::UISetting> UISetting;
    engine::Ref<::PopupRateGame> PopupRateGame;

    void Init() {}
    void OpenUiWin(int gold);
    void OpenUiLose();
    void OpenInGameReward();
    void OpenIdleReward();
    void OpenOfflineReward();
    void OpenOnlineReward();
    void OpenRoomPopup();
    void OpenDestroyGunReward();
    void CloseDestroyGunReward();
    void OpenShopCharacter();
    void OpenMoreGame();
    void OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type);
    void OpenLoading(bool isLoading);
    // The rating popup; each request is counted too.
    void OpenRateGame();
    int rateRequests = 0;
    void OpenSetting();

    // Names of the screens shown now, for the automation driver.
    std::vector<std::string> ShownScreenNames() const;

    // The back key: the back operation of the top popup. The full screens (lobby, win, lose)
    // are left through their own buttons, so back with no popup up does nothing; so does back
    // while the loading overlay covers everything.
    void OnBack();
    // Of the shown screens other than the full screens (popups, the shop, the room), the one
    // drawn last; null when none is shown.
    UICanvas* TopPopup() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::BackInput* backInput_ = nullptr; // the one listened to, while enabled
    std::uint64_t backListener_ = 0;
};
