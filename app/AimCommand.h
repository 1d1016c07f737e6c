#pragma once

#include <nlohmann/json.hpp>

// The automation driver's "aim": turns the main camera onto an enemy, a hostage, a building or a
// point through the player controller's own aim code (so the aim limits hold) and answers the
// rotation reached.
nlohmann::json AimCommand(const nlohmann::json& command);

// The scope, gun, shot and monster-health fields the driver's "state" adds.
void AddCombatState(nlohmann::json& state);
