/*
 * Turns one input line into a named command, or into an error text and nullopt; malformed JSON
 * ends in the error text, not in an exception.
 */
#include "app/AutomationLine.h"

std::optional<AutomationCommand> ParseAutomationLine(std::string_view line, std::string& error) {
    nlohmann::json command = nlohmann::json::parse(line.begin(), line.end(), nullptr, false);
    if (command.is_discarded()) {
        error = "the line is not JSON";
        return std::nullopt;
    }
    if (!command.is_object()) {
        error = "a command is a JSON object with a \"cmd\" field";
        return std::nullopt;
    }
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) {
        error = "missing \"cmd\"";
        return std::nullopt;
    }
    AutomationCommand out;
    // The name is copied out before the move, because cmd is an iterator into command and must not
    // be used afterwards.
    out.name = cmd->get<std::string>();
    out.body = std::move(command);
    return out;
}
