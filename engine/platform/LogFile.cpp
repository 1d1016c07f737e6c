/*
 * Appends time-stamped lines to a log file that is rotated once, just before it is opened. Open
 * hands the descriptor to the LogFile, which closes it when destroyed. Write builds its line first
 * and takes the mutex only to write it, so lines from different threads do not mix. The first
 * failed write sets a flag that makes later calls return early.
 */
#include "engine/platform/LogFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

std::filesystem::path Numbered(const std::filesystem::path& file, int n) {
    std::filesystem::path out = file;
    out += "." + std::to_string(n);
    return out;
}

void Rotate(const std::filesystem::path& file, const LogFile::Rotation& rotation) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // A file that does not exist yet sets the error code and needs no rotation.
    if (ec || size <= rotation.above)
        return;
    if (rotation.keep <= 0) {
        std::filesystem::remove(file, ec);
        return;
    }
    std::filesystem::remove(Numbered(file, rotation.keep), ec);
    // Runs from the oldest down so that no file lands on one still to be moved: with keep at 3, .3
    // is removed, .2 becomes .3, .1 becomes .2, and then the log becomes .1. A gap in the numbers
    // only sets the error code, and the loop goes on.
    for (int n = rotation.keep - 1; n >= 1; --n)
        std::filesystem::rename(Numbered(file, n), Numbered(file, n + 1), ec);
    std::filesystem::rename(file, Numbered(file, 1), ec);
}

std::string Stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[40] = {};
    const std::size_t n = std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &tm);
    // Continues at the terminator strftime left, after the 19 characters of date and time.
    std::snprintf(text + n, sizeof(text) - n, ".%03dZ", static_cast<int>(ms));
    return text;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // A write may take only part of the data, so the loop sends the rest; one interrupted by a
        // signal is tried again.
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::unique_ptr<LogFile> LogFile::Open(const std::filesystem::path& file, std::string* error,
                                       Rotation rotation) {
    Rotate(file, rotation);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = "cannot open the log file " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(file, fd));
}

LogFile::~LogFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool LogFile::failed() const {
    // Locked because Write may set the flag from another thread.
    std::lock_guard lock(mutex_);
    return failed_;
}

void LogFile::Write(int level, std::string_view message) {
    static const char* const kLevels[] = {"", "warning: ", "error: "};
    std::string line = Stamp();
    line += ' ';
    // Levels outside 0 to 2 are written without a prefix, like level 0.
    line += kLevels[(level >= 0 && level <= 2) ? level : 0];
    line += message;
    line += '\n';
    std::lock_guard lock(mutex_);
    if (failed_)
        return;
    if (!WriteAll(fd_, line)) {
        // A full disk must not become a stream of complaints, nor end the game.
        failed_ = true;
        const std::string reason = std::strerror(errno);
        std::fprintf(stderr, "plushsniper: the log file %s cannot be written (%s); logging to it stops\n",
                     path_.c_str(), reason.c_str());
    }
}

} // namespace engine
