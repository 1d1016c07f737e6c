/*
 * Drives one level through the game's JSON commands, one request and one answer at a time.
 * StartLevel brings the game from the lobby to a ready scope, which Shoot relies on; Shoot then
 * plays a single press, hold and release with Aim called on both sides of the hold. The waits step
 * one frame and query the state again, so their limits count frames, not seconds.
 */
#include "tests/app/CombatScript.h"

#include <algorithm>

using nlohmann::json;

namespace {
constexpr const char* kStep = R"({"cmd":"step","frames":1})";
}

bool CombatScript::StartLevel() {
    bool pressed = false;
    for (int i = 0; i < 600 && !pressed; ++i) {
        game_.Ask(kStep);
        json s = State();
        const auto& shown = s["screens"];
        const bool splash = std::find(shown.begin(), shown.end(), "LoadingStart") != shown.end();
        // The state can read LOBBY while the splash screen is still listed, so all three
        // conditions must hold before the click. A refused click leaves pressed false and is tried
        // again on the next frame.
        if (s["state"] == "LOBBY" && s["loading"] == false && !splash)
            pressed = json::parse(game_.Ask(R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnPlay"})"), nullptr,
                                  false)["ok"] == true;
    }
    for (int i = 0; pressed && i < 180; ++i) {
        game_.Ask(kStep);
        json s = State();
        if (s["state"] == "IN_GAME" && s["scope"] == "ready")
            return true;
    }
    return false;
}

bool CombatScript::Alive(int enemy) {
    json health = State()["enemyHealth"];
    // An index past the end of the list or an entry that is not a number counts as dead.
    return enemy < static_cast<int>(health.size()) && health[enemy].is_number() &&
           health[enemy].get<double>() > 0;
}

bool CombatScript::Aim(const std::string& target, const std::string& part, std::string& error) {
    json command = {{"cmd", "aim"}, {"target", target}, {"part", part}};
    json a = json::parse(game_.Ask(command.dump()), nullptr, false);
    if (a["ok"] != true) {
        error = a.dump();
        return false;
    }
    return true;
}

ShotResult CombatScript::Shoot(const std::string& target, const std::string& part) {
    ShotResult r;
    if (!Aim(target, part, r.error))
        return r;
    game_.Ask(R"({"cmd":"pointer","phase":"down","x":540,"y":960})");
    for (int i = 0; i < 60 && State()["scope"] != "up"; ++i)
        game_.Ask(kStep);
    if (State()["scope"] != "up") {
        r.error = "the scope did not come up: " + State().dump();
        return r;
    }
    if (!Aim(target, part, r.error))
        return r;
    game_.Ask(R"({"cmd":"pointer","phase":"up","x":540,"y":960})");
    r.fired = true;
    for (int i = 0; i < 120; ++i) {
        game_.Ask(kStep);
        json s = State();
        // Slow motion is tested before the state, so a frame that shows both still reports it. If
        // neither shows up within 120 frames, the shot still counts as fired.
        if (s["timeScale"].get<double>() < 0.5) {
            r.slowMotion = true;
            return r;
        }
        if (s["state"] != "IN_GAME" || s["scope"] == "ready")
            return r;
    }
    return r;
}
