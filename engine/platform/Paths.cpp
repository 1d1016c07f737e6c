/*
 * Picks the data, config and state folders from an override, the XDG variables, HOME or the
 * current directory, in that order, and creates folders on request. The two public functions share
 * no state: a caller resolves the paths first, then has the folders it needs created. Filesystem
 * queries use the error_code forms, so problems come back as text in an optional string and not as
 * exceptions.
 */
#include "engine/platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <system_error>

namespace engine {

namespace {

// Unset, empty and relative values all give nullopt. Normalising works on the text alone:
// /home/a/../b becomes /home/b without a look at the disk.
std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path p(value);
    if (!p.is_absolute()) {
        return std::nullopt;
    }
    return p.lexically_normal();
}

// The name becomes one path component: no separators, no "." or "..".
std::string SafeComponent(std::string_view name) {
    // "a/b" gives "a_b", while an empty name, "." and ".." give "app", so appending the result to
    // a base folder adds exactly one level.
    std::string out;
    for (char c : name) {
        out += (c == '/' || c == '\0') ? '_' : c;
    }
    if (out.empty() || out == "." || out == "..") {
        out = "app";
    }
    return out;
}

void AddNotice(std::string* notice, const std::string& text) {
    if (notice == nullptr) {
        return;
    }
    if (!notice->empty()) {
        *notice += '\n';
    }
    *notice += text;
}

// Built by appending: GCC 12 gives a false -Wrestrict on `"literal" + std::string` here.
std::string Quoted(const std::filesystem::path& p) {
    std::string out = "'";
    out += p.string();
    out += '\'';
    return out;
}

std::filesystem::path CurrentDir() {
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : cwd;
}

} // namespace

AppPaths ResolveAppPaths(std::string_view appName,
                         const std::optional<std::filesystem::path>& dataDirOverride, std::string* notice) {
    if (notice) {
        notice->clear();
    }
    const std::string app = SafeComponent(appName);
    if (app != appName) {
        AddNotice(notice, "application name '" + std::string(appName) +
                              "' is not a plain folder name; using '" + app + "'");
    }

    // The override is used without the application name: /tmp/x gives /tmp/x, /tmp/x/config and
    // /tmp/x/state.
    if (dataDirOverride && !dataDirOverride->empty()) {
        std::error_code ec;
        std::filesystem::path dir = std::filesystem::absolute(*dataDirOverride, ec);
        if (ec) {
            dir = CurrentDir() / *dataDirOverride;
        }
        dir = dir.lexically_normal();
        return AppPaths{dir, dir / "config", dir / "state"};
    }
    if (dataDirOverride) {
        AddNotice(notice, "the data folder given is empty; using the standard folders");
    }

    const std::optional<std::filesystem::path> home = AbsoluteEnv("HOME");
    // Runs once per folder, so XDG_DATA_HOME may decide one folder while HOME decides the other
    // two.
    auto pick = [&](const char* variable, const char* homeRelative,
                    const std::filesystem::path& fallback) -> std::filesystem::path {
        if (auto base = AbsoluteEnv(variable)) {
            return *base / app;
        }
        if (home) {
            return *home / homeRelative / app;
        }
        return fallback;
    };
    const std::filesystem::path local = CurrentDir() / app;
    AppPaths paths{pick("XDG_DATA_HOME", ".local/share", local),
                   pick("XDG_CONFIG_HOME", ".config", local / "config"),
                   pick("XDG_STATE_HOME", ".local/state", local / "state")};
    // With all three variables usable, a missing HOME changes nothing and needs no notice.
    if (!home && (!AbsoluteEnv("XDG_DATA_HOME") || !AbsoluteEnv("XDG_CONFIG_HOME") ||
                  !AbsoluteEnv("XDG_STATE_HOME"))) {
        AddNotice(notice,
                  "HOME is not set to an absolute folder; keeping files under '" + local.string() + "'");
    }
    return paths;
}

bool EnsureDir(const std::filesystem::path& dir, std::string* error) {
    auto fail = [&](std::string text) {
        if (error) {
            *error = std::move(text);
        }
        return false;
    };
    if (dir.empty()) {
        return fail("no folder given");
    }
    std::error_code ec;
    // A missing folder or a failed query gives a status that counts as neither a directory nor
    // existing, so the loop below runs and mkdir supplies the errno to report.
    const auto status = std::filesystem::status(dir, ec);
    if (std::filesystem::is_directory(status)) {
        return true;
    }
    if (std::filesystem::exists(status)) {
        return fail(Quoted(dir) + " exists and is not a folder");
    }
    std::filesystem::path current;
    for (const std::filesystem::path& part : dir.lexically_normal()) {
        // For /a/b the loop tries /, /a and /a/b in turn. A trailing slash yields an empty last
        // part, which is skipped.
        current /= part;
        if (part.empty()) {
            continue;
        }
        if (::mkdir(current.c_str(), 0700) == 0) {
            continue;
        }
        // Saved first, because the is_directory call below may change errno. EEXIST is the normal
        // answer for parents that are already there, or that another process has just made.
        const int err = errno;
        if (err == EEXIST && std::filesystem::is_directory(current, ec)) {
            continue;
        }
        if (err == EEXIST) {
            return fail(Quoted(current) + " exists and is not a folder");
        }
        return fail("cannot create folder " + Quoted(current) + ": " + std::strerror(err));
    }
    return true;
}

} // namespace engine
