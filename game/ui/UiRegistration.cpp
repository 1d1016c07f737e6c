#include "game/ui/UiRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UICanvasPopup.h"
#include "game/ui/UiController.h"
#include "game/ui/WaitingCanvas.h"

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
}

void RegisterGameUiComponents(engine::ComponentRegistry& r) {
    r.Register<PopupDialogCanvas>("PopupDialogCanvas");
    r.Register<WaitingCanvas>("WaitingCanvas");
    r.Register<UiController>("UiController");
    r.Register<UiTop>("UiTop");
    r.Register<UiMainLobby>("UiMainLobby");
    r.Register<UICanvas>("UICanvas");
    r.Register<UICanvasPopup>("UICanvasPopup");
    r.Register<UiWin>("UiWin");
    r.Register<UiLose>("UiLose");
    r.Register<DestroyGunRewardPopup>("DestroyGunRewardPopup");
    r.Register<InGameRewardPopup>("InGameRewardPopup");
    r.Register<IdleRewardPopup>("IdleRewardPopup");
    r.Register<OfflineRewardPopup>("OfflineRewardPopup");
    r.Register<OnlineRewardPopup>("OnlineRewardPopup");
    r.Register<ShopCharacter>("ShopCharacter");
    r.Register<UiRoom>("UiRoom");
    r.Register<UIScope>("UIScope");
    r.Register<PopupRewardEndGame>("PopupRewardEndGame");
}
