#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentReport.h"

// The files of a content folder for one run of the rules: listed once, each parsed at most once
// and only when a rule asks for it. Symbolic links to folders are followed.
class ContentDocs {
public:
    // Parse faults go to `faults`, once per file, however many rules read it.
    ContentDocs(std::filesystem::path root, engine::ContentReport& faults);

    const std::filesystem::path& root() const { return root_; }
    // Content-relative paths ('/'-separated) of the regular files, sorted.
    const std::vector<std::string>& files() const { return files_; }

    // Whether `file` (content-relative) is one of the listed files.
    bool Has(const std::string& file) const;
    // The parsed document, or null when the file is not listed or does not parse.
    const nlohmann::json* Get(const std::string& file);

private:
    std::filesystem::path root_;
    engine::ContentReport& faults_;
    std::vector<std::string> files_;
    std::map<std::string, std::optional<nlohmann::json>> docs_; // by file; empty: does not parse
};
