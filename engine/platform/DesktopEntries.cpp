/*
 * Looks for a package's .desktop file in the application folders of a desktop. DesktopEntryDirs
 * builds the folder list from the environment, and HasDesktopEntry walks the list its caller
 * passes in until a file is found. The name is checked before it becomes part of a path, so a
 * slash or an empty part cannot get into the file name.
 */
#include "engine/platform/DesktopEntries.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

namespace {

bool Letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool Word(char c) {
    return Letter(c) || (c >= '0' && c <= '9') || c == '_';
}

void AddAbsolute(std::vector<std::filesystem::path>& out, const std::filesystem::path& base) {
    if (base.is_absolute())
        out.push_back(base / "applications");
}

} // namespace

bool IsPackageName(std::string_view name) {
    constexpr std::size_t kMaxLength = 128;
    if (name.empty() || name.size() > kMaxLength || !Letter(name.front()))
        return false;
    int parts = 1;
    // Starts false because the first character is already known to be a letter. "com..game" fails
    // at the second dot, "com.game." only at the final return.
    bool partEmpty = false;
    for (char c : name) {
        if (c == '.') {
            if (partEmpty)
                return false;
            ++parts;
            partEmpty = true;
        } else if (Word(c)) {
            partEmpty = false;
        } else {
            return false;
        }
    }
    return parts >= 2 && !partEmpty;
}

std::vector<std::filesystem::path> DesktopEntryDirs() {
    std::vector<std::filesystem::path> dirs;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) {
        AddAbsolute(dirs, dataHome);
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        AddAbsolute(dirs, std::filesystem::path(home) / ".local/share");
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    const std::string list = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= list.size()) {
        // The last entry has no colon after it, so npos is cut to the list's size; start then
        // moves past the end and the loop stops. In "/a::/b" the empty middle entry has end equal
        // to start and is skipped.
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start)
            AddAbsolute(dirs, list.substr(start, end - start));
        start = end + 1;
    }
    return dirs;
}

bool HasDesktopEntry(std::string_view package, const std::vector<std::filesystem::path>& dirs) {
    if (!IsPackageName(package))
        return false;
    const std::string file = std::string(package) + ".desktop";
    for (const auto& dir : dirs) {
        // With an error code the query does not throw for a folder that is missing or unreadable;
        // it counts as not found.
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / file, ec))
            return true;
    }
    return false;
}

} // namespace engine
