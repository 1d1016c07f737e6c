/*
 * Saves and loads small files whole, and moves damaged ones out of the way. Writing goes to a
 * temporary beside the target that is synced, closed and only then renamed over it; when one of
 * these steps fails, the temporary is unlinked and the target stays as it was. Failures show in
 * the return value, with details in `error` unless that is null.
 */
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

bool Fail(std::string* error, const std::string& what) {
    if (error)
        *error = what + ": " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, const std::string& contents) {
    const char* at = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        // write may take fewer bytes than asked: of 10 bytes, a first call that takes 6 moves `at`
        // on by 6 and leaves 4 for the next round.
        const ssize_t n = ::write(fd, at, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents, std::string* error) {
    // One temporary per process: two games on one folder never write into each other's.
    const std::filesystem::path temp = path.string() + ".tmp-" + std::to_string(::getpid());
    // Mode 0600 carries over to the target, since the rename puts this very file in its place.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return Fail(error, "cannot create " + temp.string());
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        // Must come before close and unlink, which can overwrite the errno that the message reads.
        Fail(error, "cannot write " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        Fail(error, "cannot write " + temp.string());
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Fail(error, "cannot replace " + path.string());
        ::unlink(temp.c_str());
        return false;
    }
    // A bare file name has no parent path, so the current folder is synced instead. The new file
    // is already in place, so a failure here is not reported.
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string* error) {
    std::error_code ec;
    // Leaves `error` untouched, so a caller must pass it in empty to tell a missing file from an
    // unreadable one.
    if (!std::filesystem::exists(path, ec))
        return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        if (error)
            *error = path.string() + " is not a readable file";
        return std::nullopt;
    }
    if (size > maxBytes) {
        if (error)
            *error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        if (error)
            *error = "cannot read " + path.string();
        return std::nullopt;
    }
    return text;
}

std::filesystem::path SetFileAside(const std::filesystem::path& path, std::string* error) {
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = path.string() + ".damaged-" + std::to_string(n);
        std::error_code ec;
        // A rename would replace an existing file, so taken names are skipped: with copies 1 and 2
        // present, this one becomes 3.
        if (std::filesystem::exists(aside, ec))
            continue;
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            if (error)
                *error = "cannot move " + path.string() + " aside: " + ec.message();
            return {};
        }
        return aside;
    }
    if (error)
        *error = "too many damaged copies beside " + path.string();
    return {};
}

} // namespace engine
