#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Stored in the `type` column; the numbers are part of the file format.
enum class PrefType : int { Int = 0, Float = 1, String = 2 };

// The variant index matches PrefType.
using PrefValue = std::variant<int, float, std::string>;

// Key-value preference store on SQLite. Every write is committed before the setter returns, so a
// crash (even kill -9) loses nothing that was acknowledged; reads come from a write-through cache.
// Only one thread (the main thread) may call it; a private worker thread only checkpoints the WAL.
class Prefs {
public:
    struct Entry {
        std::string key;
        PrefValue value;
        PrefType Type() const { return static_cast<PrefType>(value.index()); }
    };

    struct Stats {
        std::uint64_t commits = 0;      // successful write statements since open
        std::uint64_t failedWrites = 0; // writes that did not reach the file (kept in memory)
        std::uint64_t checkpoints = 0;  // completed background checkpoints
        int walFrames = 0;              // WAL size in frames after the last commit
    };

    using LogHandler = std::function<void(std::string_view)>;

    // Opens or creates the store. An unreadable or foreign file is renamed aside (never deleted)
    // and a fresh store is started; `notice` then says so. Returns nullptr (reason in `notice`)
    // only when no usable store can be made at that path.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& dbFile, std::string* notice = nullptr);

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // A missing key, or one stored with another type, gives the caller's default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes are already durable; this only retries writes that failed earlier (e.g. disk full).
    void Save();

    // Every entry, sorted by key.
    std::vector<Entry> All() const;

    // Write-time problems are reported here, always on the calling thread. Empty = stderr.
    void SetLogHandler(LogHandler handler);

    const std::filesystem::path& File() const { return file_; }
    Stats GetStats() const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Cache = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    enum class Verdict { Ok, Unusable, Failed };

    explicit Prefs(std::filesystem::path file);

    Verdict Connect(std::string& reason, std::string& notes);
    Verdict CheckSchema(std::string& reason);
    Verdict LoadCache(std::string& reason, std::string& notes);
    bool Prepare(std::string& reason);
    bool StartCheckpointer(std::string& reason);
    void CloseMain();

    void Set(std::string_view key, PrefValue value);
    bool WriteRow(std::string_view key, const PrefValue& value);
    bool DeleteRow(std::string_view key);
    bool RunSimple(sqlite3_stmt* stmt);
    void AfterWrite(bool ok, std::string_view key);
    bool RetryPending();
    void ReportWorkerError();
    void Log(std::string_view message) const;

    static int OnWalCommit(void* self, sqlite3* db, const char* dbName, int frames);
    void CheckpointLoop();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;

    Cache cache_;
    KeySet pending_; // keys whose cached state has not reached the file
    bool pendingDeleteAll_ = false;
    bool failing_ = false; // a write failure was reported and not yet resolved
    std::uint64_t failedWrites_ = 0;
    LogHandler log_;

    // Shared with the checkpoint worker.
    sqlite3* ckptDb_ = nullptr;
    std::thread worker_;
    std::mutex ckptMutex_;
    std::condition_variable ckptCv_;
    bool stop_ = false;
    std::string workerError_;
    std::atomic<std::uint64_t> commits_{0};
    std::atomic<std::uint64_t> checkpoints_{0};
    std::atomic<int> walFrames_{0};
    std::atomic<bool> ckptRequested_{false};
    std::atomic<bool> workerErrorPending_{false};
};

} // namespace engine
