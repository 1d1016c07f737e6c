/*
 * Looks up a package's desktop entry in the folders DesktopEntryDirs returns.
 */
#include "game/promo/PackageUtils.h"

#include "engine/platform/DesktopEntries.h"

bool PackageUtils::CheckInstalled(const std::string& package) {
    return engine::HasDesktopEntry(package, engine::DesktopEntryDirs());
}
