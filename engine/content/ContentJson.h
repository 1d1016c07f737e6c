#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/ContentReport.h"

namespace engine {

// Reading content text: JSON with comments, faults naming the file and the line:column.
struct ContentJson {
    // Reads a whole file (ReadContentFile). False with `error` when it is missing, not a
    // regular file or too big.
    static bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& error);

    // Parses `text`; comments are allowed. On a syntax error adds a fatal fault at the
    // offending line and column of `file` and returns false.
    static bool Parse(std::string_view text, const std::string& file, nlohmann::json& out,
                      ContentReport& report);

    // ReadFile then Parse; a missing file is a fatal fault too.
    static bool Load(const std::filesystem::path& path, const std::string& file, nlohmann::json& out,
                     ContentReport& report);

    // 1-based line and column of the byte at `offset` (0-based) in `text`.
    static void LineColumn(std::string_view text, std::size_t offset, int& line, int& column);

    // "a number", "a string", ... for messages.
    static const char* Describe(const nlohmann::json& value);
};

} // namespace engine
