#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

// A package identifier in reverse-domain form ("com.maker.game"): a letter first, then letters,
// digits and '_', at least two dot-separated parts, at most 128 characters. Only names of this
// form are ever joined to a folder.
bool IsPackageName(std::string_view name);

// The folders a desktop keeps its application entries in: $XDG_DATA_HOME/applications (or
// ~/.local/share/applications), then each of $XDG_DATA_DIRS (or /usr/local/share:/usr/share)
// with "applications" appended. Relative entries are ignored, as the XDG rules say.
std::vector<std::filesystem::path> DesktopEntryDirs();

// Whether "<package>.desktop" exists in one of `dirs`; false for a name that is not a package name.
bool HasDesktopEntry(std::string_view package, const std::vector<std::filesystem::path>& dirs);

} // namespace engine
