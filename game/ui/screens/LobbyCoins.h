#pragma once

#include <string_view>

namespace engine {
class Text;
}
class UiMainLobby;

// Coins a lobby popup pays: into the wallet under `label`, the new balance into `balance`, and
// the lobby's upgrade buttons refreshed for what can be afforded now. Answers the lobby, or none.
UiMainLobby* PayLobbyCoins(int amount, std::string_view label, engine::Text* balance);
