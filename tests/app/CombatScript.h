#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"

struct ShotResult {
    bool fired = false;
    bool slowMotion = false; // the shot started the slow-motion last shot
    std::string error;
};

// Plays a level through the automation commands a player's hands stand for: the play button,
// "aim", and the finger down and up in the middle of the reference canvas.
class CombatScript {
public:
    explicit CombatScript(GameProcess& game) : game_(game) {}

    nlohmann::json State() { return nlohmann::json::parse(game_.Ask(R"({"cmd":"state"})"), nullptr, false); }
    // From the lobby into play, and on until the first reload has made the aim area ready.
    bool StartLevel();
    bool Alive(int enemy);
    // Aims, raises the scope, aims again (the monster walks on meanwhile) and lifts the finger;
    // then waits for the reload, or for the slow motion when the shot starts it.
    ShotResult Shoot(const std::string& target, const std::string& part);

private:
    bool Aim(const std::string& target, const std::string& part, std::string& error);
    GameProcess& game_;
};
