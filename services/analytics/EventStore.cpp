/*
 * Keeps events in an SQLite file until they are removed, together with a meta table holding the
 * install id and named counters. Open() prepares the file and its statements once; Append() then
 * adds rows at the end, Oldest() reads from the front without deleting, and Remove() clears what
 * the caller has finished with. The public calls on an open store take mutex_, because they share
 * the prepared statements and each must be bound, stepped and reset without interruption.
 */
#include "services/analytics/EventStore.h"

#include <chrono>
#include <random>
#include <system_error>

#include <sqlite3.h>

namespace {

std::string RandomId() {
    std::random_device rd;
    std::string id;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i)
        id += kHex[rd() % 16];
    return id;
}

} // namespace

// A store can come back together with a non-empty error: the text then tells that the old file was
// set aside. Only a null result means failure.
std::unique_ptr<EventStore> EventStore::Open(const std::filesystem::path& file, std::string& error) {
    bool foreign = false;
    auto store = OpenOnce(file, error, foreign);
    std::error_code ec;
    if (store || !foreign || !std::filesystem::is_regular_file(file, ec))
        return store; // a busy or unwritable file is left alone
    // Not a queue of ours (damaged, or another program's file): kept aside, never deleted, and a
    // fresh queue started in its place.
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string aside = file.string() + ".corrupt-" + std::to_string(stamp);
    std::filesystem::rename(file, aside, ec);
    if (ec)
        return nullptr;
    // SQLite finds these side files by the database's name, so leftovers would be taken as
    // belonging to the new file. One that does not exist is no problem, hence ec is not read.
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix, ec);
    std::string again;
    store = OpenOnce(file, again, foreign);
    error = store ? error + "; kept aside as " + aside : again;
    return store;
}

std::unique_ptr<EventStore> EventStore::OpenOnce(const std::filesystem::path& file, std::string& error,
                                                 bool& foreign) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.string().c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // sqlite3_open_v2 can hand back a handle even when it fails, so db takes it before rc is
    // looked at.
    engine::SqlConnection db(raw);
    if (rc != SQLITE_OK) {
        error = file.string() + ": " + (raw ? sqlite3_errmsg(raw) : "cannot open");
        return nullptr;
    }
    // Set before the first statement, so that a lock held by another connection is waited for, up
    // to two seconds.
    sqlite3_busy_timeout(raw, 2000);
    // WAL with NORMAL sync keeps every commit through a process crash (kill -9).
    const char* schema =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);";
    char* message = nullptr;
    if (sqlite3_exec(raw, schema, nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite reads the file lazily, so a file that is no database usually passes the open and
        // is found out here. Just these two codes let Open() move the file away; a lock or a full
        // disk must not.
        const int code = sqlite3_errcode(raw);
        foreign = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        error = file.string() + ": " + (message ? message : "not an event queue");
        sqlite3_free(message);
        return nullptr;
    }
    std::unique_ptr<EventStore> store(new EventStore(std::move(db)));
    // Has to follow the schema, since a statement cannot be prepared against a table that does not
    // exist.
    if (!store->Prepare(error)) {
        error = file.string() + ": " + error;
        return nullptr;
    }
    engine::SqlQueryText(raw, "SELECT value FROM meta WHERE key='install'", store->installId_);
    // Empty on the first opening: the id is made once, stored, and read back by later openings.
    if (store->installId_.empty()) {
        store->installId_ = RandomId();
        engine::SqlStatement put;
        put.Prepare(raw, "INSERT OR REPLACE INTO meta(key, value) VALUES('install', ?)");
        put.BindText(1, store->installId_);
        put.Run();
    }
    return store;
}

EventStore::~EventStore() = default;

bool EventStore::Prepare(std::string& error) {
    sqlite3* db = db_.get();
    // The counter statement inserts the first amount and adds later ones: a stored 5 with a delta
    // of 3 becomes 8. The casts are there because meta keeps its values as text.
    const std::pair<engine::SqlStatement*, const char*> statements[] = {
        {&insert_, "INSERT INTO events(body) VALUES(?)"},
        {&oldest_, "SELECT id, body FROM events ORDER BY id LIMIT ?"},
        {&remove_, "DELETE FROM events WHERE id <= ?"},
        {&count_, "SELECT count(*) FROM events"},
        {&trim_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?)"},
        {&getCounter_, "SELECT value FROM meta WHERE key = ?"},
        {&addCounter_, "INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
                       "value = CAST(value AS INTEGER) + CAST(excluded.value AS INTEGER)"},
    };
    for (const auto& [stmt, sql] : statements)
        if (stmt->Prepare(db, sql, true) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
    return true;
}

std::size_t EventStore::Append(const std::vector<std::string>& bodies, std::size_t maxEvents, bool& ok) {
    std::lock_guard lock(mutex_);
    sqlite3* db = db_.get();
    // IMMEDIATE takes the write lock at the start, so a busy database shows before any row is
    // written.
    ok = engine::SqlExec(db, "BEGIN IMMEDIATE") == SQLITE_OK;
    if (!ok)
        return 0;
    for (const auto& body : bodies) {
        insert_.BindText(1, body);
        // Run() stands first so that each body is tried, while one failure keeps ok false and
        // undoes the whole batch.
        ok = insert_.Run() && ok;
    }
    long long count = 0;
    count_.Step();
    count = count_.ColumnInt64(0);
    count_.Reset();
    std::size_t dropped = 0;
    // The new rows are already counted. With a limit of 20000 and 20005 rows, dropped is 5 and the
    // five lowest ids go, which may include rows of this batch if it is larger than the limit.
    if (count > static_cast<long long>(maxEvents)) {
        dropped = static_cast<std::size_t>(count - static_cast<long long>(maxEvents));
        trim_.BindInt64(1, static_cast<long long>(dropped));
        ok = trim_.Run() && ok;
    }
    if (!ok) {
        engine::SqlExec(db, "ROLLBACK");
        return 0;
    }
    // Inside the transaction, so the count of dropped events is committed or undone along with the
    // deletion. AddLocked() is used because mutex_ is already held.
    if (dropped > 0)
        AddLocked("dropped", static_cast<long long>(dropped));
    ok = engine::SqlExec(db, "COMMIT") == SQLITE_OK;
    if (!ok)
        engine::SqlExec(db, "ROLLBACK");
    return ok ? dropped : 0;
}

std::vector<EventStore::Row> EventStore::Oldest(std::size_t count) {
    std::lock_guard lock(mutex_);
    std::vector<Row> rows;
    oldest_.BindInt64(1, static_cast<long long>(count));
    while (oldest_.Step() == SQLITE_ROW)
        rows.push_back({oldest_.ColumnInt64(0), oldest_.ColumnText(1)});
    oldest_.Reset();
    return rows;
}

// Removes every row up to and including lastId. AUTOINCREMENT never reuses an id, so events
// appended after the caller's Oldest() have higher ids and stay.
void EventStore::Remove(long long lastId) {
    std::lock_guard lock(mutex_);
    remove_.BindInt64(1, lastId);
    remove_.Run();
}

long long EventStore::Count() {
    std::lock_guard lock(mutex_);
    const long long n = count_.Step() == SQLITE_ROW ? count_.ColumnInt64(0) : 0;
    count_.Reset();
    return n;
}

// A counter that was never added to reads as 0. Counters share their keys with the install id, so
// none may be named "install".
long long EventStore::Counter(const char* name) {
    std::lock_guard lock(mutex_);
    getCounter_.BindText(1, name);
    const long long n = getCounter_.Step() == SQLITE_ROW ? getCounter_.ColumnInt64(0) : 0;
    getCounter_.Reset();
    return n;
}

void EventStore::AddToCounter(const char* name, long long delta) {
    std::lock_guard lock(mutex_);
    AddLocked(name, delta);
}

void EventStore::AddLocked(const char* name, long long delta) {
    addCounter_.BindText(1, name);
    addCounter_.BindInt64(2, delta);
    addCounter_.Run();
}
