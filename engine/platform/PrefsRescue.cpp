/*
 * Gets an unusable preferences store out of the way by renaming it. SetAsideUnusableStore words
 * the outcome for the caller, while MoveAside picks one stem that is free for the file and both
 * companions, then renames them one by one. Renames go through RenameNoReplace, which refuses a
 * target that exists.
 */
#include "engine/platform/PrefsRescue.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <system_error>

namespace engine {

namespace {

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // These zeros stay as the stamp when the local time can't be worked out, so a name can still
    // be formed.
    char text[32] = "00000000-000000";
    if (localtime_r(&now, &local) != nullptr) {
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    }
    return text;
}

bool PathExists(const std::filesystem::path& p) {
    // symlink_status doesn't follow links, so a dangling link counts as a taken name.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // ENOSYS means the kernel lacks renameat2, EINVAL that the file system lacks the flag. Plain
    // rename replaces its target, hence the check before it.
    if ((errno == EINVAL || errno == ENOSYS) && !PathExists(to) &&
        std::rename(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    error = "cannot rename '" + from.string() + "' to '" + to.string() + "': " + std::strerror(errno);
    return false;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path out = p;
    out += std::string(suffix);
    return out;
}

// Renames the file and its companions to a name no file has yet.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error) {
    const std::string base = ".corrupt-" + LocalStamp();
    constexpr std::string_view kCompanions[] = {"-wal", "-shm"};
    for (int n = 0; n < 1000; ++n) {
        // For "prefs" the tries run "prefs.corrupt-<stamp>", then "prefs.corrupt-<stamp>-1", up to
        // "-999".
        std::filesystem::path candidate = WithSuffix(file, base);
        if (n > 0) {
            // Two appends: GCC 12 warns falsely (-Wrestrict) about "-" + std::to_string(n) here.
            candidate += "-";
            candidate += std::to_string(n);
        }
        if (PathExists(candidate) || PathExists(WithSuffix(candidate, "-wal")) ||
            PathExists(WithSuffix(candidate, "-shm"))) {
            continue;
        }
        // Companions first: a stale WAL left beside a fresh file would be replayed into it.
        for (std::string_view suffix : kCompanions) {
            const auto from = WithSuffix(file, suffix);
            // A missing companion is skipped, but a failed rename returns before the main file is
            // moved.
            if (PathExists(from) && !RenameNoReplace(from, WithSuffix(candidate, suffix), error)) {
                return false;
            }
        }
        if (PathExists(file) && !RenameNoReplace(file, candidate, error)) {
            return false;
        }
        aside = candidate;
        return true;
    }
    error = "no free name to keep '" + file.string() + "' under";
    return false;
}

} // namespace

bool SetAsideUnusableStore(const std::filesystem::path& file, std::string_view reason, std::string& message) {
    const std::string subject = "preferences file '" + file.string() + "' " + std::string(reason);
    std::filesystem::path aside;
    std::string error;
    if (!MoveAside(file, aside, error)) {
        message = subject + ", and it could not be moved aside (" + error + "); it was left untouched";
        return false;
    }
    message = subject + "; kept it as '" + aside.string() + "' and started fresh";
    return true;
}

} // namespace engine
