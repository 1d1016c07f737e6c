#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// One automation input line read as a command: a JSON object whose "cmd" is a string. Null
// with `error` set (the answer's text) otherwise. Reads only; running it is the driver's job.
struct AutomationCommand {
    nlohmann::json body;
    std::string name;
};
std::optional<AutomationCommand> ParseAutomationLine(std::string_view line, std::string& error);
