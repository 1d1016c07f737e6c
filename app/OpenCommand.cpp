/*
 * Maps a JSON request onto a call to the live UI controller and reports failures as an error text
 * in the answer. The request's shape is checked before any game object is looked up.
 */
#include "app/OpenCommand.h"

#include "game/flow/GameManager.h"
#include "game/ui/UiController.h"

nlohmann::json OpenCommand(const nlohmann::json& command) {
    auto fail = [](const std::string& why) { return nlohmann::json{{"ok", false}, {"error", why}}; };
    auto it = command.find("screen");
    if (it == command.end() || !it->is_string())
        return fail("open needs \"screen\": \"rate\" or \"setting\"");
    // The manager or its UI may not exist yet, so both are checked.
    GameManager* gm = GameManager::Instance();
    UiController* ui = gm ? gm->UiController() : nullptr;
    if (!ui)
        return fail("no game screens yet");
    const std::string screen = it->get<std::string>();
    if (screen == "rate")
        ui->OpenRateGame();
    else if (screen == "setting")
        ui->OpenSetting();
    else
        return fail("no screen \"" + screen.substr(0, 40) + "\" to open");
    return {{"ok", true}};
}
