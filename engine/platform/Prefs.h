#pragma once

#include "engine/platform/SqlStatement.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class PrefsCheckpointer;
class PrefsTransaction;

// Stored in the `type` column; the numbers are part of the file format.
enum class PrefType : int { Int = 0, Float = 1, String = 2 };

// The variant index matches PrefType.
using PrefValue = std::variant<int, float, std::string>;

// Key-value preference store on SQLite (WAL, synchronous=NORMAL); reads come from a
// write-through cache.
//
// Durability: every write outside a transaction is committed before the setter returns, and a
// transaction is committed before Commit/Transaction returns. A process crash (even kill -9)
// therefore loses nothing that was acknowledged. A power loss or OS crash may lose the last
// acknowledged writes (commits are not flushed to the disk one by one), but the file stays
// sound and a transaction is still all or nothing.
//
// A write the file refuses (e.g. disk full) is kept in memory, reported once through the log
// handler and retried on later writes; a transaction that fails is retried as one group.
// Only one thread (the main thread) may call it; a private worker thread only checkpoints the WAL.
class Prefs {
public:
    struct Entry {
        std::string key;
        PrefValue value;
        PrefType Type() const { return static_cast<PrefType>(value.index()); }
    };

    struct Stats {
        std::uint64_t commits = 0;      // successful commits since open
        std::uint64_t failedWrites = 0; // writes that did not reach the file (kept in memory)
        std::uint64_t checkpoints = 0;  // completed background checkpoints
        int walFrames = 0;              // WAL size in frames after the last commit
    };

    using LogHandler = std::function<void(std::string_view)>;

    // Opens or creates the store. An unreadable or foreign file is renamed aside (never deleted)
    // and a fresh store is started; `notice` then says so. Returns nullptr (reason in `notice`)
    // only when no usable store can be made at that path.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& dbFile, std::string* notice = nullptr);

    // For a store Open could not make (a read-only folder, a full disk, a folder where the file
    // should be): starts from whatever a read-only look at `dbFile` still gives, keeps every
    // change in memory only, and remembers `reason` as unsavedReason(). `notice` says how many
    // values were read. Null only when not even a store in memory can be made.
    static std::unique_ptr<Prefs> OpenInMemory(const std::filesystem::path& dbFile, std::string reason,
                                               std::string* notice = nullptr);
    // Why changes are not reaching the disk at all; empty for a store on its file.
    const std::string& unsavedReason() const { return unsavedReason_; }
    // What the player should be told once about this store (a damaged file set aside); empty
    // when all is well.
    const std::string& playerNotice() const { return playerNotice_; }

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

    // Runs `writes` as one transaction (see PrefsTransaction): its writes reach the file together
    // or not at all. An exception leaving `writes` undoes them and is rethrown. Returns whether
    // the group reached the file.
    template <class Fn> bool Transaction(Fn&& writes);

    // Writes are already durable; this only retries writes that failed earlier (e.g. disk full).
    // Inside a transaction it does nothing: the commit retries them.
    void Save();

    // Every entry, sorted by key.
    std::vector<Entry> All() const;

    // Write-time problems are reported here, always on the calling thread. Empty = stderr.
    void SetLogHandler(LogHandler handler);

    const std::filesystem::path& File() const { return file_; }
    Stats GetStats() const;

private:
    friend class PrefsTransaction;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Cache = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    enum class Verdict { Ok, Unusable, Failed };

    struct Statements {
        SqlStatement upsert, remove, removeAll, begin, commit, rollback, savepoint, release, rollbackTo;
    };

    // What a write inside a transaction replaced, to put back on rollback. `all` holds the
    // whole cache a DeleteAll emptied.
    struct Undo {
        std::string key;
        std::optional<PrefValue> before;
        std::unique_ptr<Cache> all;
    };

    explicit Prefs(std::filesystem::path file);

    Verdict Connect(std::string& reason, std::string& notes);
    Verdict CheckSchema(std::string& reason);
    Verdict LoadCache(std::string& reason, std::string& notes);
    // Reads every row of `db`'s table into `into`; SQLITE_DONE when all of them were read.
    static int ReadRows(sqlite3* db, Cache& into, std::size_t& malformed,
                        const char* sql = "SELECT key, type, value FROM prefs");
    static Cache Salvage(const std::filesystem::path& dbFile);
    bool Prepare(std::string& reason);
    void StopCheckpointer();
    void CloseMain();

    void Set(std::string_view key, PrefValue value);
    bool WriteRow(std::string_view key, const PrefValue& value);
    bool DeleteRow(std::string_view key);
    void AfterWrite(bool ok, std::string_view key);
    bool WritePendingRows();
    bool RetryPending();
    void NoteWriteFailure(const std::string& what, std::string_view error);
    void NoteWritesRecovered();
    void ReportWorkerError();
    void Log(std::string_view message) const;

    bool InGroup() const { return !groupMarks_.empty(); }
    void GroupStep(bool ok);
    void BeginGroup();
    bool CommitGroup();
    void RollbackGroup();
    void Restore(Undo& undo);

    std::filesystem::path file_;
    SqlConnection db_;
    Statements stmts_;

    Cache cache_;
    KeySet pending_; // keys whose cached state has not reached the file
    bool pendingDeleteAll_ = false;
    bool failing_ = false; // a write failure was reported and not yet resolved
    std::uint64_t commits_ = 0;
    std::uint64_t failedWrites_ = 0;
    LogHandler log_;

    // Open transaction: undo log, where each nesting level starts in it, and whether the file
    // stopped taking its writes (the rest then stays in memory until the commit fails it).
    std::vector<Undo> undo_;
    std::vector<std::size_t> groupMarks_;
    bool groupFailed_ = false;
    std::string groupError_;

    std::unique_ptr<PrefsCheckpointer> checkpointer_;
    std::string unsavedReason_;
    std::string playerNotice_;
    std::string lastError_; // the last write failure's own words, for the report at close
};

// Groups the writes made while it lives into one transaction. It commits when it goes out of
// scope normally (or at Commit), and rolls back when an exception unwinds it (or at Rollback):
// the file and the getters are then as they were before it began. Transactions nest; an inner
// one rolled back undoes only its own writes. It must end before the store does, on the same
// thread.
class PrefsTransaction {
public:
    explicit PrefsTransaction(Prefs& prefs);
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    // True when the writes reached the file (for a nested one: when nothing has failed so far).
    // False: they are kept in memory and retried as one group with later writes.
    bool Commit();
    void Rollback();

private:
    Prefs& prefs_;
    int uncaught_;
    bool open_ = true;
};

template <class Fn> bool Prefs::Transaction(Fn&& writes) {
    PrefsTransaction transaction(*this);
    std::forward<Fn>(writes)();
    return transaction.Commit();
}

} // namespace engine
