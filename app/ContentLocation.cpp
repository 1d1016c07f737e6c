/*
 * Picks the content folder by testing candidates on disk. A folder named on the command line or in
 * the environment settles the search at once, found or not; otherwise the installed folder and the
 * source tree are tried in turn. A non-empty folder in the result means success, and error is
 * filled in when there is none.
 */
#include "app/ContentLocation.h"

namespace {

bool IsFolder(const std::filesystem::path& path) {
    // The error_code overload does not throw when the path cannot be examined; such a path counts
    // as no folder.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

} // namespace

std::filesystem::path InstalledContentBeside(const std::filesystem::path& binary) {
    if (binary.empty())
        return {};
    // The ".." is folded as text, without touching the disk: /usr/bin/plushsniper gives
    // /usr/share/plushsniper/content.
    return (binary.parent_path() / ".." / "share" / "plushsniper" / "content").lexically_normal();
}

ContentLookup FindContentDir(const ContentSearch& search) {
    ContentLookup result;
    // A folder the player or a script asked for by name is never swapped for another one.
    const auto chosen = [&result](const std::filesystem::path& path, const char* how) {
        result.tried.push_back(path);
        if (IsFolder(path))
            result.folder = path;
        else
            result.error = "the content folder " + path.string() + " (" + how + ") does not exist";
        return result;
    };
    if (search.commandLine)
        return chosen(*search.commandLine, "--content-dir");
    if (!search.environment.empty())
        return chosen(search.environment, "PLUSH_CONTENT_DIR");

    for (const auto& candidate : {InstalledContentBeside(search.binary), search.sourceTree}) {
        // Unknown places are skipped before they reach tried, so the error text lists real paths.
        if (candidate.empty())
            continue;
        result.tried.push_back(candidate);
        if (IsFolder(candidate)) {
            result.folder = candidate;
            return result;
        }
    }
    result.error = "no game content found; looked in";
    for (size_t i = 0; i < result.tried.size(); ++i)
        result.error += (i ? ", " : " ") + result.tried[i].string();
    if (result.tried.empty())
        result.error += " nowhere (the program's own path is unknown)";
    result.error += " (use --content-dir)";
    return result;
}
