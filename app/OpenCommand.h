#pragma once

#include <nlohmann/json.hpp>

// The automation driver's "open": opens a screen that play reaches only late or by chance, as
// its own trigger does ("screen": "rate" for the rating popup the win screen opens after level
// 200, "setting" for the settings screen), so QA and tests can look at it at once.
nlohmann::json OpenCommand(const nlohmann::json& command);
