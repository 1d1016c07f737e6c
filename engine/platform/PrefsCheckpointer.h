#pragma once

#include "engine/platform/SqlStatement.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Folds the preference store's WAL back into the main file from its own connection and thread.
// Checkpoints are passive: they copy what no reader needs and never wait for or block the
// writer, whose automatic checkpoints (10+ ms stalls) stay off. It runs when a commit leaves the
// WAL long, and now and then when idle after writes.
class PrefsCheckpointer {
public:
    // Opens the second connection and starts the worker; nullptr with `reason` when it cannot.
    static std::unique_ptr<PrefsCheckpointer> Start(const std::filesystem::path& file, std::string& reason);

    // Stops and joins the worker. Detach it from the writer first.
    ~PrefsCheckpointer();
    PrefsCheckpointer(const PrefsCheckpointer&) = delete;
    PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

    // Makes every commit on `writer` report to this worker (replaces SQLite's own checkpoint
    // hook); Detach undoes it.
    void Attach(sqlite3* writer);
    static void Detach(sqlite3* writer);

    // A failure the worker met since the last call, for the writer's thread to report.
    std::optional<std::string> TakeError();

    std::uint64_t Checkpoints() const { return checkpoints_.load(std::memory_order_relaxed); }
    int WalFrames() const { return walFrames_.load(std::memory_order_relaxed); }
    std::uint64_t Truncations() const { return truncations_.load(std::memory_order_relaxed); }

private:
    PrefsCheckpointer(std::filesystem::path file, SqlConnection db);

    static int OnWalCommit(void* self, sqlite3* db, const char* dbName, int frames);
    void Loop();
    int CutBack(int& logFrames, int& doneFrames);

    std::filesystem::path file_;
    SqlConnection db_;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::string error_;
    std::atomic<std::uint64_t> commits_{0};
    std::atomic<std::uint64_t> checkpoints_{0};
    std::atomic<std::uint64_t> truncations_{0};
    std::atomic<int> walFrames_{0};
    std::atomic<bool> requested_{false};
    std::atomic<bool> errorPending_{false};
};

} // namespace engine
