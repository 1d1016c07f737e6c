#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Writes JSON indented, but keeps every object or array that fits on one line on one line: a
// scene of a few hundred objects stays short and its diffs stay readable.
class JsonLayout {
public:
    static std::string Dump(const nlohmann::ordered_json& value, std::size_t width = 110);
};
