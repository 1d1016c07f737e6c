#pragma once

#include <filesystem>
#include <functional>

namespace engine {

// Reads an environment variable; null when unset (std::getenv in the game, a table in tests).
using EnvLookup = std::function<const char*(const char*)>;

// Where the player's screenshots go: `$XDG_PICTURES_DIR` (or the XDG_PICTURES_DIR line of
// user-dirs.dirs when the variable is unset), else ~/Pictures when it exists, each with a
// "Plush Sniper" folder inside; without any of them `dataDir`/screenshots. Nothing is created.
std::filesystem::path ScreenshotFolder(const std::filesystem::path& dataDir, const EnvLookup& env);

} // namespace engine
