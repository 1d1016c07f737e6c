/*
 * Pays coins into the profile, writes the new total to the balance text if one is given, and
 * returns the lobby after resetting its upgrade rewards.
 */
#include "game/ui/screens/LobbyCoins.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/data/Profile.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/UiController.h"

UiMainLobby* PayLobbyCoins(int amount, std::string_view label, engine::Text* balance) {
    GameFlowApi* flow = GameFlowApi::Current();
    if (!flow)
        return nullptr;
    flow->Profile().AddGold(amount, label);
    if (balance)
        balance->text = std::to_string(flow->Profile().GetGold());
    ::UiController* ui = flow->UiController();
    UiMainLobby* lobby = ui ? ui->UiMainLobby.get() : nullptr;
    if (lobby)
        lobby->ResetUpgradeRewardLobby();
    // Null can also follow a completed payment, when the controller or the lobby is missing.
    return lobby;
}
