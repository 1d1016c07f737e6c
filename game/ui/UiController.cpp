#include "game/ui/UiController.h"

void UiController::OpenLoading(bool isLoading) {
    if (engine::GameObject* go = Loading.get())
        go->SetActive(isLoading);
}

void UiController::OpenUiWin(int gold) {
    lastWinGold = gold;
    if (engine::GameObject* go = UiWin.get())
        go->SetActive(true);
}

void UiController::OpenUiLose() {
    if (engine::GameObject* go = UiLose.get())
        go->SetActive(true);
}

std::vector<std::string> UiController::ShownScreenNames() const {
    std::vector<std::string> names;
    auto add = [&](const engine::GameObject* go) {
        if (go && go->activeInHierarchy())
            names.push_back(go->name);
    };
    add(UiMainLobby ? &UiMainLobby->gameObject() : nullptr);
    add(UiTop ? &UiTop->gameObject() : nullptr);
    add(UiWin.get());
    add(UiLose.get());
    add(Loading.get());
    return names;
}
