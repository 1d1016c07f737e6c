#include "game/ui/UiRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "game/ui/UiController.h"

void UiController::Describe(engine::Fields<UiController>& f) {
    f.Field("UiMainLobby", &UiController::UiMainLobby);
    f.Field("UiTop", &UiController::UiTop);
    f.Field("Loading", &UiController::Loading);
    f.Field("UiWin", &UiController::UiWin);
    f.Field("UiLose", &UiController::UiLose);
    f.Field("UIScope", &UiController::UIScope);
}

void UiTop::Describe(engine::Fields<UiTop>& f) {
    f.Field("InfoUITexts", &UiTop::InfoUITexts);
}

void RegisterGameUiComponents(engine::ComponentRegistry& r) {
    r.Register<UiController>("UiController");
    r.Register<UiTop>("UiTop");
    r.Register<UiMainLobby>("UiMainLobby");
}
