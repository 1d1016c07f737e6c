#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where a screenshot asked for from outside (an automation command) may be written: a .png
// file inside `folder`; a relative name is taken inside it. Missing folders below it are made.
struct ScreenshotPath {
    // The absolute file, or empty with `error` saying why it is refused.
    static std::filesystem::path Resolve(const std::filesystem::path& folder, const std::string& requested,
                                         std::string& error);

    // A new file name in `folder` for a screenshot taken now: the local time and a count of the
    // run's screenshots, so two in one second do not overwrite each other.
    static std::filesystem::path Stamped(const std::filesystem::path& folder, int count);
};

} // namespace engine
