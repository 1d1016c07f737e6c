/*
 * Opens the game's screens on request and routes the back key. An empty screen reference is
 * skipped, and most popup openers also leave a popup alone that is already shown, so its reward is
 * not set up a second time. From OnEnable to OnDisable the controller listens to the back input; a
 * press goes to OnBack, which tries the loading overlay, then the rating popup, then the topmost
 * popup. The topmost one is found by comparing positions in the object hierarchy.
 */
#include "game/ui/UiController.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/platform/BackInput.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Singleton.h"

namespace {
bool Shown(const UICanvas* screen) {
    return screen && screen->IsShow();
}

// Sibling indices from the root down: later in this order is drawn later, over the earlier.
std::vector<int> DrawPath(const engine::Transform& t) {
    // Walking up and inserting at the front puts the root's index first: the second child of the
    // third child of root 0 gives {0, 2, 1}.
    std::vector<int> path;
    for (const engine::Transform* at = &t; at; at = at->parent())
        path.insert(path.begin(), at->GetSiblingIndex());
    return path;
}
} // namespace

void UiController::OpenUiWin(int gold) {
    if (!UiWin)
        return;
    // There is no check for a screen already shown, so a second call runs Init again with its own
    // gold.
    UiWin->Show(true, true);
    UiWin->Init(gold);
}

void UiController::OpenUiLose() {
    if (UiLose)
        UiLose->Show(true, true);
}

void UiController::OpenInGameReward() {
    if (!InGameRewardPopup || Shown(InGameRewardPopup.get()))
        return;
    // Reached only when the popup is going to open; a refused call leaves the scope as it was.
    if (UIScope)
        UIScope->ResetScope();
    InGameRewardPopup->Show(true, true);
    InGameRewardPopup->InitReward();
}

void UiController::OpenIdleReward() {
    if (!IdleRewardPopup || Shown(IdleRewardPopup.get()))
        return;
    IdleRewardPopup->Show(true, true);
    IdleRewardPopup->InitReward();
}

void UiController::OpenOfflineReward() {
    if (OfflineRewardPopup && !Shown(OfflineRewardPopup.get()))
        OfflineRewardPopup->Show(true, true);
}

void UiController::OpenOnlineReward() {
    if (OnlineRewardPopup && !Shown(OnlineRewardPopup.get()))
        OnlineRewardPopup->Show(true, true);
}

void UiController::OpenRoomPopup() {
    if (UiRoom && !Shown(UiRoom.get()))
        UiRoom->Show(true, true);
}

void UiController::OpenDestroyGunReward() {
    if (!DestroyGunRewardPopup || Shown(DestroyGunRewardPopup.get()))
        return;
    // The win screen gets its back operation before the popup opens, whether or not it is shown at
    // the time.
    if (UiWin)
        UiWin->OnBackPressed();
    DestroyGunRewardPopup->Show(true, true);
}

void UiController::CloseDestroyGunReward() {
    if (DestroyGunRewardPopup)
        DestroyGunRewardPopup->Show(false, true);
    // The flag is set even when there is no popup to close. With no data manager found, it is
    // simply not set.
    auto data = singleton_detail::FindAll<PlayerDataManager>();
    if (!data.empty())
        data.front()->SetHasDestroyButtonShow(true);
}

void UiController::OpenShopCharacter() {
    // The destroy button is hidden even when there is no shop screen to open.
    if (UiTop)
        UiTop->ShowDestroyButton(false);
    if (ShopCharater)
        ShopCharater->Show(true, true);
}

void UiController::OpenMoreGame() {
    if (MoreGamePanel && !Shown(MoreGamePanel.get()))
        MoreGamePanel->Show(true, true);
}

void UiController::OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type) {
    if (!PopupRewardEndGame || Shown(PopupRewardEndGame.get()))
        return;
    if (UiWin)
        UiWin->OnBackPressed();
    PopupRewardEndGame->Show(true, true);
    PopupRewardEndGame->Init(reward, type);
}

void UiController::OpenRateGame() {
    // Counted before the null check, so a request counts even with no popup to show.
    ++rateRequests;
    if (PopupRateGame)
        PopupRateGame->Show();
}

void UiController::OpenSetting() {
    if (UISetting && !Shown(UISetting.get()))
        UISetting->Open();
}

void UiController::OpenLoading(bool isLoading) {
    if (engine::GameObject* go = Loading.get())
        go->SetActive(isLoading);
}

std::vector<std::string> UiController::ShownScreenNames() const {
    std::vector<std::string> names;
    // Goes by the object being active in the hierarchy, not by IsShow, so a screen under an
    // inactive parent is not named. The rating popup is asked through IsVisible instead, and the
    // scope is not listed.
    auto add = [&](const engine::Component* screen) {
        if (screen && screen->gameObject().activeInHierarchy())
            names.push_back(screen->gameObject().name);
    };
    add(UiMainLobby.get());
    add(UiTop.get());
    add(UiWin.get());
    add(UiLose.get());
    add(ShopCharater.get());
    add(DestroyGunRewardPopup.get());
    add(OfflineRewardPopup.get());
    add(OnlineRewardPopup.get());
    add(IdleRewardPopup.get());
    add(InGameRewardPopup.get());
    add(PopupRewardEndGame.get());
    add(UiRoom.get());
    add(MoreGamePanel.get());
    add(UISetting.get());
    if (PopupRateGame && PopupRateGame->IsVisible())
        names.push_back(PopupRateGame->gameObject().name);
    if (Loading && Loading->activeInHierarchy())
        names.push_back(Loading->name);
    return names;
}

UICanvas* UiController::TopPopup() const {
    // Popups count as over the full screens whatever their order: the lobby is shown after a
    // popup that opens at start. The scope overlay is part of aiming, not a screen to leave.
    UICanvas* const popups[] = {
        ShopCharater.get(),    DestroyGunRewardPopup.get(), OfflineRewardPopup.get(), OnlineRewardPopup.get(),
        IdleRewardPopup.get(), InGameRewardPopup.get(),     PopupRewardEndGame.get(), UiRoom.get(),
        MoreGamePanel.get(),
        UISetting.get()};
    UICanvas* top = nullptr;
    std::vector<int> topPath;
    for (UICanvas* popup : popups) {
        // Both tests are needed: a popup can still count itself as shown while a parent object is
        // switched off.
        if (!Shown(popup) || !popup->gameObject().activeInHierarchy())
            continue;
        std::vector<int> path = DrawPath(popup->transform());
        // Vectors compare at the first difference, so {0, 2, 1} beats {0, 1, 5}. When one path
        // begins with the other, the longer wins: {0, 2, 1} beats {0, 2}, as a child is drawn over
        // its parent.
        if (!top || path > topPath) {
            top = popup;
            topPath = std::move(path);
        }
    }
    return top;
}

void UiController::OnBack() {
    if (Loading && Loading->activeInHierarchy())
        return;
    // The rating popup is drawn over every screen; back is its "no thanks", except while the
    // review flow runs.
    if (PopupRateGame && PopupRateGame->IsVisible()) {
        // The press is used up either way, so no popup underneath closes while the rating popup is
        // visible.
        if (!PopupRateGame->IsReviewing())
            PopupRateGame->Hide();
        return;
    }
    if (UICanvas* popup = TopPopup())
        popup->OnBackPressed();
}

void UiController::OnEnable() {
    backInput_ = engine::BackInput::Current();
    // With no back input nothing is subscribed, and the null member makes OnDisable skip the
    // removal.
    if (!backInput_)
        return;
    // The listener holds a Ref instead of a bare pointer, so a press that arrives after the
    // controller is destroyed does nothing.
    engine::Ref<UiController> self(this);
    backListener_ = backInput_->onBack.AddListener([self] {
        if (self)
            self->OnBack();
    });
}

void UiController::OnDisable() {
    // Only from the input it subscribed to, and only while that one still runs.
    if (backInput_ && engine::BackInput::Current() == backInput_)
        backInput_->onBack.RemoveListener(backListener_);
    // Cleared in both cases, so a repeated OnDisable removes nothing and the next OnEnable looks
    // the input up afresh.
    backInput_ = nullptr;
}

// The strings are separate from the C++ member names, so renaming a member does not rename its
// field. "ShopCharater" is spelled the same way in both.
void UiController::Describe(engine::Fields<UiController>& f) {
    f.Field("UiMainLobby", &UiController::UiMainLobby);
    f.Field("UiLose", &UiController::UiLose);
    f.Field("UiWin", &UiController::UiWin);
    f.Field("ShopCharater", &UiController::ShopCharater);
    f.Field("UiTop", &UiController::UiTop);
    f.Field("DestroyGunRewardPopup", &UiController::DestroyGunRewardPopup);
    f.Field("OfflineRewardPopup", &UiController::OfflineRewardPopup);
    f.Field("OnlineRewardPopup", &UiController::OnlineRewardPopup);
    f.Field("IdleRewardPopup", &UiController::IdleRewardPopup);
    f.Field("InGameRewardPopup", &UiController::InGameRewardPopup);
    f.Field("UIScope", &UiController::UIScope);
    f.Field("PopupRewardEndGame", &UiController::PopupRewardEndGame);
    f.Field("Loading", &UiController::Loading);
    f.Field("ObjTutHand", &UiController::ObjTutHand);
    f.Field("ObjJoyStick", &UiController::ObjJoyStick);
    f.Field("UiRoom", &UiController::UiRoom);
    f.Field("MoreGamePanel", &UiController::MoreGamePanel);
    f.Field("UISetting", &UiController::UISetting);
    f.Field("PopupRateGame", &UiController::PopupRateGame);
}
