/*
 * Turns content text into JSON values and turns parser exceptions into fatal faults in a report,
 * so callers test a bool instead of catching. Loading reads the file first and parses only if that
 * worked; a syntax error's byte offset is converted to a line and column by rescanning the text.
 * No state is kept between calls.
 */
#include "engine/content/ContentJson.h"

#include <algorithm>

#include "engine/content/ContentFile.h"

namespace engine {

bool ContentJson::ReadFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    return ReadContentFile(path, text, error);
}

void ContentJson::LineColumn(std::string_view text, std::size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    const std::size_t end = std::min(offset, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

bool ContentJson::Parse(std::string_view text, const std::string& file, nlohmann::json& out,
                        ContentReport& report) {
    try {
        // The last two flags make the parser throw on errors and skip comments. A throw happens
        // before the assignment, so `out` keeps its earlier value.
        out = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        ContentFault f;
        f.level = FaultLevel::Fatal;
        f.file = file;
        // `byte` counts the characters read: the position is where the parser stopped, the
        // last character of the offending token (as nlohmann's own message counts it).
        LineColumn(text, e.byte > 0 ? e.byte - 1 : 0, f.line, f.column);
        std::string what = e.what();
        // Drop nlohmann's "[json.exception...] parse error at line L, column C: " preamble;
        // the position is already in front.
        if (auto colon = what.find(": "); colon != std::string::npos)
            what = what.substr(colon + 2);
        f.message = what.rfind("syntax error", 0) == 0 ? what : "syntax error: " + what;
        report.Add(std::move(f));
    } catch (const std::exception& e) {
        // Reached by failures other than syntax errors, such as a number too large for a double;
        // these carry no byte offset, so the fault has no line.
        report.Add(FaultLevel::Fatal, file, "", std::string("cannot parse: ") + e.what());
    }
    return false;
}

bool ContentJson::Load(const std::filesystem::path& path, const std::string& file, nlohmann::json& out,
                       ContentReport& report) {
    std::string text, error;
    if (!ReadFile(path, text, error)) {
        report.Add(FaultLevel::Fatal, file, "", error);
        return false;
    }
    return Parse(text, file, out, report);
}

// Signed and unsigned integers share one wording because the parser picks between them by sign; a
// float such as 1.0 is "a number".
const char* ContentJson::Describe(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "an integer";
    case nlohmann::json::value_t::number_float:
        return "a number";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

} // namespace engine
