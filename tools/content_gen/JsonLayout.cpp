/*
 * Turns a JSON tree into indented text by recursion, breaking a container over several lines just
 * when its flat form does not fit.
 */
#include "tools/content_gen/JsonLayout.h"

namespace {

void Write(const nlohmann::ordered_json& v, std::size_t indent, std::size_t width, std::string& out) {
    const std::string flat = v.dump();
    // The test counts indentation plus flat text, not a key in front or a comma behind, so a line
    // can run past `width`.
    if (!v.is_structured() || v.empty() || indent + flat.size() <= width) {
        out += flat;
        return;
    }
    const std::string inner(indent + 2, ' ');
    const bool object = v.is_object();
    out += object ? "{\n" : "[\n";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first)
            out += ",\n";
        first = false;
        out += inner;
        if (object)
            out += nlohmann::ordered_json(it.key()).dump() + ": ";
        Write(*it, indent + 2, width, out);
    }
    out += "\n" + std::string(indent, ' ') + (object ? "}" : "]");
}

} // namespace

std::string JsonLayout::Dump(const nlohmann::ordered_json& value, std::size_t width) {
    std::string out;
    Write(value, 0, width, out);
    return out;
}
