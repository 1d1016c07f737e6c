#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// An exclusive claim on a folder for the life of one process: a second game on the same saves
// would overwrite the first one's progress. The claim is an advisory lock on a small file in the
// folder, which the system drops by itself when the process ends, however it ends.
class FolderLock {
public:
    // Null with `error` saying why (another process holds the folder, or the file cannot be made).
    static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& folder, std::string& error);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace engine
