#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

// The content folder the tests read: the source tree's, named by PLUSH_SOURCE_DIR (set by the
// test runner), else ./content.
inline std::filesystem::path ShippedContent() {
    const char* source = std::getenv("PLUSH_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

// Rewrites a JSON content file (comments allowed in it) through `change`.
inline void EditJsonFile(const std::filesystem::path& file,
                         const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json doc;
    {
        std::ifstream in(file);
        doc = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
    }
    change(doc);
    std::ofstream(file, std::ios::trunc) << doc.dump(2);
}
