#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// The game's log file: each line stamped with the UTC time. A file grown past a bound is set
// aside when the game starts (name.1, older ones shifted up to name.<keep>, the oldest
// dropped). Logging never stops the game: a file that cannot be opened or written is said once
// on stderr and the lines go nowhere from then on.
class LogFile {
public:
    struct Rotation {
        std::uintmax_t above;
        int keep;
    };
    static constexpr Rotation kRotation{1024 * 1024, 3};

    // Null when the file cannot be opened; `error` says why.
    static std::unique_ptr<LogFile> Open(const std::filesystem::path& file, std::string* error,
                                         Rotation rotation = kRotation);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Safe from any thread. `level` is a Debug level (0 log, 1 warning, 2 error).
    void Write(int level, std::string_view message);

    const std::filesystem::path& path() const { return path_; }
    bool failed() const;

private:
    LogFile(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::filesystem::path path_;
    mutable std::mutex mutex_;
    int fd_ = -1;
    bool failed_ = false;
};

} // namespace engine
