#include "engine/platform/PrefsCheckpointer.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>
#include <thread>

namespace engine {

namespace {

// Checkpoint once the WAL holds this many frames (about 2 MB at 4 KB pages).
constexpr int kCheckpointFrames = 500;
// Without that trigger, an idle worker still folds recent writes into the main file now and then.
constexpr auto kIdleCheckpointInterval = std::chrono::seconds(10);
constexpr int kWorkerBusyMs = 1000;
// A log this long means passive checkpoints never caught the writer idle (writes back to back):
// the log restarts only once it is wholly copied while no write is under way, so it would grow
// without end. Cutting it back holds writes off while the rest is copied and synced, so it
// waits for a pause in the writes (a game writes in bursts); only a log four times as long is
// cut back at once, whatever the writer is doing.
constexpr int kTruncateFrames = 4096; // about 16 MB at 4 KB pages
constexpr int kForceTruncateFrames = 4 * kTruncateFrames;
constexpr auto kWriterPause = std::chrono::milliseconds(5);

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text.empty() ? sqlite3_errstr(rc) : text;
}

} // namespace

PrefsCheckpointer::PrefsCheckpointer(std::filesystem::path file, SqlConnection db)
    : file_(std::move(file)), db_(std::move(db)) {}

std::unique_ptr<PrefsCheckpointer> PrefsCheckpointer::Start(const std::filesystem::path& file,
                                                            std::string& reason) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    SqlConnection db(raw);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db.get(), rc);
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kWorkerBusyMs);
    sqlite3_wal_autocheckpoint(db.get(), 0);
    // A connection that has never read the file does not know it is in WAL mode, and its
    // checkpoints silently do nothing.
    std::string mode;
    if (SqlQueryText(db.get(), "PRAGMA journal_mode", mode) != SQLITE_OK || mode != "wal") {
        reason = mode.empty() ? ErrorText(db.get(), SQLITE_ERROR) : "journal mode is " + mode;
        return nullptr;
    }
    std::unique_ptr<PrefsCheckpointer> checkpointer(new PrefsCheckpointer(file, std::move(db)));
    try {
        checkpointer->worker_ = std::thread([c = checkpointer.get()] { c->Loop(); });
    } catch (const std::system_error& e) {
        reason = e.what();
        return nullptr;
    }
    return checkpointer;
}

PrefsCheckpointer::~PrefsCheckpointer() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }
}

void PrefsCheckpointer::Attach(sqlite3* writer) {
    sqlite3_wal_hook(writer, &PrefsCheckpointer::OnWalCommit, this);
}

void PrefsCheckpointer::Detach(sqlite3* writer) {
    sqlite3_wal_hook(writer, nullptr, nullptr);
}

std::optional<std::string> PrefsCheckpointer::TakeError() {
    if (!errorPending_.exchange(false, std::memory_order_acq_rel)) {
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    return error_;
}

int PrefsCheckpointer::OnWalCommit(void* self, sqlite3* /*db*/, const char* /*dbName*/, int frames) {
    auto* checkpointer = static_cast<PrefsCheckpointer*>(self);
    checkpointer->commits_.fetch_add(1, std::memory_order_relaxed);
    checkpointer->walFrames_.store(frames, std::memory_order_relaxed);
    if (frames >= kCheckpointFrames && !checkpointer->requested_.exchange(true, std::memory_order_relaxed)) {
        // Once per request. The worker holds the mutex only around flag checks, never while it
        // checkpoints; taking it here keeps the wake-up from slipping past a worker about to wait.
        std::lock_guard lock(checkpointer->mutex_);
        checkpointer->wake_.notify_one();
    }
    return SQLITE_OK;
}

int PrefsCheckpointer::CutBack(int& logFrames, int& doneFrames) {
    // Wait for the writer to pause, copying what it adds meanwhile, so the truncating pass has
    // little left to copy while it holds writes off.
    while (logFrames < kForceTruncateFrames) {
        const std::uint64_t before = commits_.load(std::memory_order_relaxed);
        std::this_thread::sleep_for(kWriterPause);
        if (commits_.load(std::memory_order_relaxed) == before) {
            break;
        }
        {
            std::lock_guard lock(mutex_);
            if (stop_) {
                return SQLITE_OK;
            }
        }
        const int rc =
            sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &doneFrames);
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    const int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &doneFrames);
    if ((rc & 0xff) == SQLITE_BUSY) {
        return SQLITE_OK; // the writer kept the file; the next request tries again
    }
    if (rc == SQLITE_OK) {
        truncations_.fetch_add(1, std::memory_order_relaxed);
    }
    return rc;
}

void PrefsCheckpointer::Loop() {
    std::uint64_t commitsAtCheckpoint = commits_.load(std::memory_order_relaxed);
    bool lastFailed = false;
    std::unique_lock lock(mutex_);
    while (!stop_) {
        const bool woken = wake_.wait_for(lock, kIdleCheckpointInterval, [this] {
            return stop_ || requested_.load(std::memory_order_relaxed);
        });
        if (stop_) {
            break;
        }
        if (!woken && commits_.load(std::memory_order_relaxed) == commitsAtCheckpoint) {
            continue;
        }
        const std::uint64_t commits = commits_.load(std::memory_order_relaxed);
        requested_.store(false, std::memory_order_relaxed);
        lock.unlock();
        int logFrames = 0;
        int doneFrames = 0;
        int rc =
            sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &doneFrames);
        if (rc == SQLITE_OK && logFrames >= kTruncateFrames) {
            rc = CutBack(logFrames, doneFrames);
        }
        lock.lock();
        const int primary = rc & 0xff;
        if (rc == SQLITE_OK && logFrames >= 0) {
            commitsAtCheckpoint = commits;
            checkpoints_.fetch_add(1, std::memory_order_relaxed);
            lastFailed = false;
        } else if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED && !lastFailed) {
            // Reported on the writer's thread at its next call; the log handler is not ours to call.
            lastFailed = true;
            error_ = "background checkpoint of '" + file_.string() + "' failed: " + sqlite3_errmsg(db_.get());
            errorPending_.store(true, std::memory_order_release);
        }
    }
}

} // namespace engine
