#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/DesktopSettings.h"

namespace engine {

// The desktop settings file of one run: read once at start, written whenever a setting
// changes. A file that is not a settings document is set aside and the defaults used.
class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

    struct LoadResult {
        DesktopSettings settings;
        std::vector<std::string> notes; // per member, for the log
        std::filesystem::path setAside; // where a damaged file went (empty: none was)
        bool damaged = false;
    };
    LoadResult Load() const;
    // With reset the file is replaced by the defaults (a damaged one is still kept aside).
    LoadResult LoadOrReset(bool reset) const;
    bool Save(const DesktopSettings& settings, std::string* error) const;

    const std::filesystem::path& path() const { return path_; }

    // Far above a real file; a bigger one is damaged, not read into memory.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

private:
    std::filesystem::path path_;
};

} // namespace engine
