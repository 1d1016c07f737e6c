#pragma once

#include <string>

// The installed check of the advertised games. On a desktop a game counts as installed when the
// desktop knows how to launch it: an application entry "<package>.desktop" exists in the user's
// or the system's application folders. Names that are not package names are never looked up.
struct PackageUtils {
    static bool CheckInstalled(const std::string& package);
};
