/*
 * Decides which file a screenshot goes to. Resolve checks a requested name against the folder and
 * makes missing folders, while Stamped builds a new name and touches no file.
 */
#include "engine/window/ScreenshotPath.h"

#include <ctime>
#include <string>
#include <system_error>

namespace engine {

std::filesystem::path ScreenshotPath::Resolve(const std::filesystem::path& folder,
                                              const std::string& requested, std::string& error) {
    namespace fs = std::filesystem;
    // A path handed to the system ends at a zero byte, so the .png check would see another name
    // than the one opened.
    if (requested.empty() || requested.find('\0') != std::string::npos) {
        error = "the screenshot needs a file name";
        return {};
    }
    std::error_code ec;
    const fs::path root = fs::absolute(folder, ec).lexically_normal();
    if (ec || folder.empty()) {
        error = "no folder for screenshots";
        return {};
    }
    fs::path file = fs::path(requested);
    // The match is case-sensitive, so "a.PNG" is refused; so is a bare ".png", which counts as a
    // name without extension.
    if (file.extension() != ".png") {
        error = "the screenshot file must end in .png: " + requested;
        return {};
    }
    file = (file.is_absolute() ? file : root / file).lexically_normal();
    // With root /shots, "a/../b.png" gives "b.png" and passes, while "../b.png" gives "../b.png"
    // and is refused.
    const fs::path inside = file.lexically_relative(root);
    if (inside.empty() || *inside.begin() == ".." || *inside.begin() == ".") {
        error = "the screenshot must be written inside " + root.string() + ", not " + requested;
        return {};
    }
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot make the folder for " + file.string() + ": " + ec.message();
        return {};
    }
    return file;
}

std::filesystem::path ScreenshotPath::Stamped(const std::filesystem::path& folder, int count) {
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &tm);
    return folder / ("plushsniper-" + std::string(stamp) + "-" + std::to_string(count) + ".png");
}

} // namespace engine
