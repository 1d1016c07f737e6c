/*
 * Chooses the folder for screenshots by trying sources in turn: the environment, the user's
 * user-dirs.dirs file, an existing Pictures folder under home, and last the game's data folder.
 * Variables are read through the env callback, so the caller decides which values are seen.
 * Nothing is created here, and the returned folder may not exist yet.
 */
#include "engine/platform/PicturesFolder.h"

#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace engine {

namespace {

// Null, empty and relative values all give nullopt, which lets the caller move on to its next
// source.
std::optional<std::filesystem::path> Absolute(const char* value) {
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    std::filesystem::path p(value);
    if (!p.is_absolute())
        return std::nullopt;
    return p.lexically_normal();
}

// The XDG_PICTURES_DIR line of user-dirs.dirs: a quoted absolute path or one starting with
// $HOME/. A value of $HOME alone means the user switched the folder off.
std::optional<std::filesystem::path> FromUserDirs(const std::filesystem::path& file,
                                                  const std::optional<std::filesystem::path>& home) {
    std::ifstream in(file);
    std::string line;
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        // The key must be the first thing after the indentation, so a line commented out with '#'
        // does not match.
        if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0)
            continue;
        std::string value = line.substr(start + kKey.size());
        // The first matching line decides: if its value is malformed, the search ends without
        // reading further lines.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"')
            return std::nullopt;
        value = value.substr(1, value.size() - 2);
        constexpr std::string_view kHome = "$HOME";
        if (value.compare(0, kHome.size(), kHome) == 0) {
            const std::string rest = value.substr(kHome.size());
            // With home /home/me, "$HOME/Photos" leaves "/Photos" and gives /home/me/Photos. The
            // slash test refuses a longer variable name such as "$HOMEDIR/x".
            if (!home || rest.empty() || rest == "/" || rest.front() != '/')
                return std::nullopt;
            return (home->string() + rest);
        }
        return Absolute(value.c_str());
    }
    return std::nullopt;
}

} // namespace

std::filesystem::path ScreenshotFolder(const std::filesystem::path& dataDir, const EnvLookup& env) {
    constexpr const char* kFolder = "Plush Sniper";
    if (const auto pictures = Absolute(env("XDG_PICTURES_DIR")))
        return *pictures / kFolder;
    const auto home = Absolute(env("HOME"));
    std::optional<std::filesystem::path> config = Absolute(env("XDG_CONFIG_HOME"));
    if (!config && home)
        config = *home / ".config";
    if (config) {
        if (const auto pictures = FromUserDirs(*config / "user-dirs.dirs", home))
            return pictures->lexically_normal() / kFolder;
    }
    std::error_code ec;
    // The error code keeps a failed lookup from throwing; it then falls through to the data
    // folder.
    if (home && std::filesystem::is_directory(*home / "Pictures", ec))
        return *home / "Pictures" / kFolder;
    return dataDir / "screenshots";
}

} // namespace engine
