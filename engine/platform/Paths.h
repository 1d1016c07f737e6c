#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the game keeps its files: saved data, settings and logs/state.
struct AppPaths {
    std::filesystem::path data;
    std::filesystem::path config;
    std::filesystem::path state;
};

// XDG base directories (relative values are ignored, as the XDG rules say), each with `appName`
// appended. With an override, all three live under that folder. Nothing is created here.
// Without a usable HOME the folders fall back to the current directory and `notice` says so.
AppPaths ResolveAppPaths(std::string_view appName,
                         const std::optional<std::filesystem::path>& dataDirOverride,
                         std::string* notice = nullptr);

// Creates the folder and any missing parents (new ones private to the user, 0700).
// True when the folder exists afterwards; otherwise `error` says why.
bool EnsureDir(const std::filesystem::path& dir, std::string* error = nullptr);

} // namespace engine
