#include "engine/platform/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / "plushsniper.lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A folder that cannot take the file cannot take saves either; that is reported
        // where the saves are opened, so the game can still run from memory.
        if (errno == EACCES || errno == EROFS || errno == ENOSPC || errno == EISDIR) {
            return std::unique_ptr<FolderLock>(new FolderLock(-1));
        }
        error = "cannot create " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK
                    ? "another Plush Sniper is already running on the data folder " + folder.string()
                    : "cannot lock " + file.string() + ": " + std::strerror(why);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

} // namespace engine
