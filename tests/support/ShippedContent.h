#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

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

// A copy of parts of the shipped content for a test to break. Every listed part (a folder or a
// file, content-relative) starts as a link to the shipped one; the first change below a link
// turns the folders on the way into real folders of links and the file itself into a copy, so
// a case pays only for what its fault touches and a change never reaches the shipped content.
// Change the copy only through Edit, Write, Remove and Own.
class ContentCopy {
public:
    // `buildList` (scene ids such as "scenes/Game"), when given, is written as the build list.
    explicit ContentCopy(const std::vector<std::string>& parts,
                         const std::vector<std::string>& buildList = {}) {
        const std::filesystem::path shipped = std::filesystem::absolute(ShippedContent());
        for (const std::string& part : parts) {
            const std::filesystem::path at = root() / part;
            std::filesystem::create_directories(at.parent_path());
            if (std::filesystem::is_directory(shipped / part))
                std::filesystem::create_directory_symlink(shipped / part, at);
            else
                std::filesystem::create_symlink(shipped / part, at);
        }
        if (!buildList.empty())
            Write("build.json", nlohmann::json{{"scenes", buildList}}.dump(2));
    }
    const std::filesystem::path& root() const { return dir_.path(); }

    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        EditJsonFile(Own(file), change);
    }
    void Write(const std::string& file, const std::string& text) {
        const std::filesystem::path at = Own(file);
        std::filesystem::create_directories(at.parent_path());
        std::ofstream(at, std::ios::trunc) << text;
    }
    // False when there was no such file.
    bool Remove(const std::string& file) { return std::filesystem::remove(Own(file)); }

    // The copy's own path for `file`, safe to change: no link remains on the way to it.
    std::filesystem::path Own(const std::string& file) {
        namespace fs = std::filesystem;
        fs::path at = root();
        for (const fs::path& part : fs::path(file)) {
            at /= part;
            if (!fs::is_symlink(at))
                continue;
            const fs::path target = fs::read_symlink(at);
            fs::remove(at);
            if (fs::is_directory(target)) {
                fs::create_directory(at);
                for (const fs::directory_entry& e : fs::directory_iterator(target))
                    if (e.is_directory())
                        fs::create_directory_symlink(e.path(), at / e.path().filename());
                    else
                        fs::create_symlink(e.path(), at / e.path().filename());
            } else {
                fs::copy_file(target, at);
            }
        }
        return at;
    }

private:
    TempDir dir_;
};
