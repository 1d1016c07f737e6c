#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/keys/SavedKey.h"

namespace keys {

// One declared key as plain text, for the test that holds the declarations against the saved files.
struct KeyInfo {
    std::string_view area;
    std::string_view name;
    KeyShape shape;
    std::string type; // "int", "float", "text", or "flag is 1" / "flag above 0" / "flag not 0"
    std::string def;  // "reader's" when the reader supplies it
};

// Every declared key, by area, in declaration order.
const std::vector<KeyInfo>& AllKeys();

} // namespace keys
