// Opening the store: connecting, checking that the file is ours and sound, loading the cache.
#include "engine/platform/Prefs.h"

#include "engine/platform/Paths.h"
#include "engine/platform/PrefsCheckpointer.h"
#include "engine/platform/PrefsRescue.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>

namespace engine {

namespace {
// "PlSh" in the file header tells our store apart from any other SQLite file.
constexpr int kApplicationId = 0x506C5368;
// Written to user_version in a new file and compared for equality by CheckSchema, so raising it
// alone makes Open set aside each existing store.
constexpr int kSchemaVersion = 1;
// ANY in a STRICT table keeps a value in the storage class it was bound with, which ReadRows
// relies on. WITHOUT ROWID keeps the rows in key order in one tree. A change to the columns here
// must be matched in kColumns.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs("
                                     "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY"
                                     ") STRICT, WITHOUT ROWID";
// The main thread must not sit in a lock wait for long; a failed write is retried later anyway.
constexpr int kMainBusyMs = 250;
// SQLite's own busy wait sleeps up to 100 ms between tries, far past the few milliseconds the
// checkpoint worker holds the file when it cuts the log back: retry every 50 us instead.
constexpr int kMainBusyStepUs = 50;

// SQLite passes how often it has already called for this lock; returning 0 makes it give up with
// SQLITE_BUSY. 250 ms at 50 us a step gives 5000 sleeps, and as each may overrun, the real wait
// can be longer.
int MainBusyWait(void*, int tries) {
    if (tries * kMainBusyStepUs >= kMainBusyMs * 1000) {
        return 0;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(kMainBusyStepUs));
    return 1;
}
constexpr int kJournalSizeLimit = 4 * 1024 * 1024;

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff is 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (text.empty()) {
        text = sqlite3_errstr(rc);
    }
    return text;
}

// Converting a finite double beyond the float range is undefined, so it becomes an infinity of the
// same sign: 1e39 gives +infinity, -1e39 gives -infinity. A float that was widened to double for
// storage keeps its value.
float ToFloat(double d) {
    if (std::isnan(d)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (std::fabs(d) > std::numeric_limits<float>::max()) {
        return std::signbit(d) ? -std::numeric_limits<float>::infinity()
                               : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(d);
}

void AppendNote(std::string& notes, std::string_view note) {
    if (!notes.empty()) {
        notes += '\n';
    }
    notes += note;
}

} // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {}

// Connects, and on an Unusable verdict salvages rows, moves the file aside and connects once more
// to a new one; salvage comes before the move because it reads the old path. The statements are
// prepared next, since writing the salvaged values back needs them, and the worker starts last,
// once the file has been switched to WAL mode where possible.
std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& dbFile, std::string* notice) {
    std::string notes;
    auto finish = [&](std::string text) {
        if (notice) {
            *notice = std::move(text);
        }
    };
    if (dbFile.empty()) {
        finish("no preferences file was given");
        return nullptr;
    }
    std::string error;
    if (dbFile.has_parent_path() && !EnsureDir(dbFile.parent_path(), &error)) {
        finish("cannot create the folder for preferences file '" + dbFile.string() + "': " + error);
        return nullptr;
    }

    std::unique_ptr<Prefs> prefs(new Prefs(dbFile));
    std::string reason;
    Verdict verdict = prefs->Connect(reason, notes);
    Cache salvaged;
    if (verdict == Verdict::Unusable) {
        // Closing would otherwise checkpoint a leftover log into the damaged file and delete it:
        // the file and its log go aside as they were found.
        sqlite3_db_config(prefs->db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        prefs->CloseMain();
        // The cache has to be empty before salvaged values go in: Set skips a value equal to the
        // cached one as already on disk, so a leftover row would never reach the new file.
        prefs->cache_.clear();
        // The wording of the reason picks the path: only text starting with these phrases, set in
        // Connect, CheckSchema and LoadCache, leads to salvage. A foreign file or unknown layout
        // is moved aside without it, and rewording the phrases would switch salvage off.
        if (reason.rfind("is damaged", 0) == 0 || reason.rfind("is unreadable", 0) == 0) {
            salvaged = Salvage(dbFile);
        }
        std::string rescue;
        if (!SetAsideUnusableStore(dbFile, reason, rescue)) {
            finish(rescue);
            return nullptr;
        }
        notes = rescue;
        prefs->playerNotice_ = "Your saved progress was damaged. ";
        prefs->playerNotice_ += salvaged.empty()
                                    ? std::string("It could not be read and a fresh one was started.")
                                    : "Everything that could still be read was kept.";
        std::string freshReason;
        verdict = prefs->Connect(freshReason, notes);
        if (verdict != Verdict::Ok) {
            finish(notes + "\nbut a fresh preferences file could not be created: " + freshReason);
            return nullptr;
        }
    }
    // Failed says nothing against the contents (the file may just be locked), so the file is not
    // renamed.
    if (verdict == Verdict::Failed) {
        finish(reason);
        return nullptr;
    }
    if (!prefs->Prepare(reason)) {
        finish(reason);
        return nullptr;
    }
    if (!salvaged.empty()) {
        const std::size_t count = salvaged.size();
        // One transaction instead of a commit per value. If it fails, the values stay in the cache
        // and are retried later. No log handler can be set yet, so anything logged here goes to
        // stderr.
        prefs->Transaction([&] {
            for (auto& [key, value] : salvaged) {
                prefs->Set(key, std::move(value));
            }
        });
        AppendNote(notes, "kept " + std::to_string(count) + " value(s) that could still be read");
    }
    prefs->checkpointer_ = PrefsCheckpointer::Start(dbFile, reason);
    if (prefs->checkpointer_) {
        prefs->checkpointer_->Attach(prefs->db_.get());
    } else {
        // Still a working store: SQLite's own checkpoints take over, at the cost of stalls.
        sqlite3_wal_autocheckpoint(prefs->db_.get(), 1000);
        AppendNote(notes, "background checkpoints are off (" + reason + ")");
    }
    finish(notes);
    return prefs;
}

namespace {
// `file:` address of a path, for the URI parameters SQLite takes only that way.
std::string FileUri(const std::filesystem::path& file) {
    // A raw '?', '#' or '%' in the path would be read as URI syntax, so bytes outside the list are
    // escaped: "my file" becomes "my%20file". The byte is unsigned because isalnum does not accept
    // negative values and %02X must give two digits; the buffer holds '%', two digits and the
    // null.
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

// A connection that only reads the store file: `mode=ro` sees its WAL, `immutable=1` reads the
// main file as it stands (for a folder where the WAL's index cannot be made). The file is data
// from disk: no schema tricks, no functions from it.
SqlConnection OpenReadOnly(const std::filesystem::path& file, const char* parameter) {
    sqlite3* raw = nullptr;
    const std::string address = FileUri(file) + parameter;
    const int rc = sqlite3_open_v2(address.c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    SqlConnection db(raw);
    if (rc != SQLITE_OK) {
        return nullptr;
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return db;
}

// What a store file still gives to a reader that must not change it. A WAL in a folder that
// cannot be written cannot be opened, so the second try reads the main file as it stands.
bool ReadWhatRemains(const std::filesystem::path& file, const std::function<int(sqlite3*)>& read) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return false;
    }
    // Opening can succeed before the file is really read, so a WAL problem may show up only in the
    // read; that is why the result of `read` decides. It can run twice and must drop what the
    // first run collected.
    for (const char* parameter : {"?mode=ro", "?immutable=1"}) {
        if (SqlConnection db = OpenReadOnly(file, parameter); db && read(db.get()) == SQLITE_DONE) {
            return true;
        }
    }
    return false;
}
} // namespace

// Every row a damaged store still gives. A scan stops at the first damaged page, so the
// table is read from both ends.
Prefs::Cache Prefs::Salvage(const std::filesystem::path& dbFile) {
    Cache found;
    const SqlConnection db = OpenReadOnly(dbFile, "?mode=ro");
    if (!db) {
        return found;
    }
    std::size_t malformed = 0;
    // With keys a to e and an unreadable page holding only c, the first scan gives a and b and the
    // second e and d. Both result codes are ignored, since a scan is expected to break off, and a
    // row met twice just replaces itself.
    ReadRows(db.get(), found, malformed, "SELECT key, type, value FROM prefs ORDER BY key");
    ReadRows(db.get(), found, malformed, "SELECT key, type, value FROM prefs ORDER BY key DESC");
    return found;
}

// Builds the same table and statements in a private memory database, so later writes take their
// normal path. No worker is started, as there is no WAL to checkpoint.
std::unique_ptr<Prefs> Prefs::OpenInMemory(const std::filesystem::path& dbFile, std::string reason,
                                           std::string* notice) {
    std::unique_ptr<Prefs> prefs(new Prefs(dbFile));
    prefs->unsavedReason_ = std::move(reason);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    prefs->db_.reset(raw);
    std::string error;
    if (rc != SQLITE_OK || SqlExec(raw, kCreateTable) != SQLITE_OK || !prefs->Prepare(error)) {
        if (notice) {
            *notice = "cannot keep preferences even in memory: " + ErrorText(raw, rc);
        }
        return nullptr;
    }
    std::size_t malformed = 0;
    Cache found;
    ReadWhatRemains(dbFile, [&](sqlite3* db) {
        found.clear();
        malformed = 0;
        return ReadRows(db, found, malformed);
    });
    // Mirrored into the memory table so that everything but the file behaves as usual.
    for (const auto& [key, value] : found) {
        // WriteRow rather than Set, so commits_ stays at zero and the destructor reports unsaved
        // changes only when this run made some.
        prefs->WriteRow(key, value);
    }
    prefs->cache_ = std::move(found);
    if (notice) {
        *notice = "changes will not be saved (" + prefs->unsavedReason_ + "); " +
                  std::to_string(prefs->cache_.size()) + " saved value(s) could still be read";
    }
    return prefs;
}

// Leaves db_ set up and cache_ filled on Ok. Unusable means the contents are wrong and Open may
// replace the file; the connection stays open then, because Open must still change how it closes.
// Failed means the file could not be worked with for another reason.
Prefs::Verdict Prefs::Connect(std::string& reason, std::string& notes) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &raw, flags, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        reason = "cannot open preferences file '" + file_.string() + "': " + ErrorText(raw, rc);
        CloseMain();
        return Verdict::Failed;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_handler(raw, &MainBusyWait, nullptr);
    // The file comes from disk and may have been edited: no schema tricks, no functions from it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    // Before the WAL switch, which writes to the file: a store that turns out to be foreign is not
    // altered by it.
    Verdict verdict = CheckSchema(reason);
    if (verdict != Verdict::Ok) {
        return verdict;
    }

    std::string mode;
    rc = SqlQueryText(raw, "PRAGMA journal_mode=WAL", mode);
    if (rc == SQLITE_OK && mode != "wal") {
        AppendNote(notes,
                   "preferences file '" + file_.string() + "' cannot use WAL (journal mode is " + mode + ")");
    }
    if (rc == SQLITE_OK) {
        rc = SqlExec(raw, "PRAGMA synchronous=NORMAL");
    }
    if (rc == SQLITE_OK) {
        // Checkpoints stall the writer for milliseconds; the worker connection runs them instead.
        rc = SqlExec(raw, "PRAGMA wal_autocheckpoint=0");
    }
    if (rc == SQLITE_OK) {
        rc = SqlExec(raw, "PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit));
    }
    if (rc != SQLITE_OK) {
        if (IsCorruption(rc)) {
            reason = "is damaged (" + ErrorText(raw, rc) + ")";
            return Verdict::Unusable;
        }
        reason = "cannot set up preferences file '" + file_.string() + "': " + ErrorText(raw, rc);
        return Verdict::Failed;
    }
    return LoadCache(reason, notes);
}

// Goes from cheap to costly: object list, the two header numbers, columns, and last a walk through
// the file. A database without objects is turned into a new store and returns early, as there is
// nothing more to check.
Prefs::Verdict Prefs::CheckSchema(std::string& reason) {
    sqlite3* db = db_.get();
    auto failure = [&](int rc) {
        if (IsCorruption(rc)) {
            reason = "is unreadable (" + ErrorText(db, rc) + ")";
            return Verdict::Unusable;
        }
        reason = "cannot read preferences file '" + file_.string() + "': " + ErrorText(db, rc);
        return Verdict::Failed;
    };

    std::vector<std::pair<std::string, std::string>> objects;
    {
        SqlStatement stmt;
        // The first real read: a file that is no database at all can open without complaint and
        // fails here with SQLITE_NOTADB.
        int rc = stmt.Prepare(db, "SELECT type, name FROM sqlite_schema");
        if (rc != SQLITE_OK) {
            return failure(rc);
        }
        while ((rc = stmt.Step()) == SQLITE_ROW) {
            objects.emplace_back(stmt.ColumnText(0), stmt.ColumnText(1));
        }
        if (rc != SQLITE_DONE) {
            return failure(rc);
        }
    }
    int appId = 0;
    int version = 0;
    int rc = SQLITE_OK;
    if ((rc = SqlQueryInt(db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = SqlQueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK) {
        return failure(rc);
    }

    if (objects.empty()) {
        if (appId != 0 && appId != kApplicationId) {
            reason = "belongs to another program (application id " + std::to_string(appId) + ")";
            return Verdict::Unusable;
        }
        // Table and both numbers go in as one transaction. A crash in between leaves an empty
        // database that the next open fills, not a table without its id, which the layout check
        // below would refuse.
        const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                                   "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
        rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const Verdict verdict = failure(rc);
            // sqlite3_exec stops at the first error, so the transaction may still be open; if
            // BEGIN itself failed there is none to undo.
            if (!sqlite3_get_autocommit(db)) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            return verdict;
        }
        return Verdict::Ok;
    }

    // A WITHOUT ROWID table has no separate schema entry for its key index, so one object is
    // exact; an added index, view or trigger makes the file foreign.
    const bool onlyOurTable =
        objects.size() == 1 && objects[0].first == "table" && objects[0].second == "prefs";
    if (appId != kApplicationId || version != kSchemaVersion || !onlyOurTable) {
        reason = "is not a preferences store of this game (unknown layout)";
        return Verdict::Unusable;
    }

    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"type", "INTEGER", 0}, {"value", "ANY", 0}};
    std::size_t count = 0;
    bool match = true;
    {
        SqlStatement stmt;
        rc = stmt.Prepare(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid");
        if (rc != SQLITE_OK) {
            return failure(rc);
        }
        while ((rc = stmt.Step()) == SQLITE_ROW) {
            // The count test comes first so that a fourth column is not compared past the end of
            // kColumns; a missing one is caught by the count below.
            if (count >= std::size(kColumns) || stmt.ColumnText(0) != kColumns[count].name ||
                sqlite3_stricmp(stmt.ColumnText(1).c_str(), kColumns[count].type) != 0 ||
                stmt.ColumnInt(2) != kColumns[count].pk) {
                match = false;
            }
            ++count;
        }
        if (rc != SQLITE_DONE) {
            return failure(rc);
        }
    }
    if (!match || count != std::size(kColumns)) {
        reason = "is not a preferences store of this game (unknown columns)";
        return Verdict::Unusable;
    }

    std::string check;
    rc = SqlQueryText(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) {
        return failure(rc);
    }
    if (check != "ok") {
        reason = "is damaged (" + check + ")";
        return Verdict::Unusable;
    }
    return Verdict::Ok;
}

// `sql` must give key, type and value in that order. Returns the code that ended the scan; rows
// read before an error stay in `into`, which Salvage builds on and LoadCache undoes.
int Prefs::ReadRows(sqlite3* db, Cache& into, std::size_t& malformed, const char* sql) {
    SqlStatement stmt;
    int rc = stmt.Prepare(db, sql);
    if (rc == SQLITE_OK) {
        while ((rc = stmt.Step()) == SQLITE_ROW) {
            const int type = stmt.ColumnInt(1);
            const int storage = stmt.ColumnType(2);
            std::optional<PrefValue> value;
            if (type == static_cast<int>(PrefType::Int) && storage == SQLITE_INTEGER) {
                const long long v = stmt.ColumnInt64(2);
                // 2147483648 is counted as malformed rather than wrapped to a negative int.
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                    value = static_cast<int>(v);
                }
            } else if (type == static_cast<int>(PrefType::Float)) {
                // NULL is how SQLite keeps a NaN.
                if (storage == SQLITE_NULL) {
                    value = std::numeric_limits<float>::quiet_NaN();
                } else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                    value = ToFloat(stmt.ColumnDouble(2));
                }
            } else if (type == static_cast<int>(PrefType::String) &&
                       (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
                value = stmt.ColumnBytes(2);
            }
            if (value) {
                into.insert_or_assign(stmt.ColumnText(0), std::move(*value));
            } else {
                ++malformed;
            }
        }
    }
    return rc;
}

Prefs::Verdict Prefs::LoadCache(std::string& reason, std::string& notes) {
    std::size_t malformed = 0;
    const int rc = ReadRows(db_.get(), cache_, malformed);
    if (rc != SQLITE_DONE) {
        cache_.clear();
        if (IsCorruption(rc)) {
            reason = "is damaged (" + ErrorText(db_.get(), rc) + ")";
            return Verdict::Unusable;
        }
        reason = "cannot read preferences file '" + file_.string() + "': " + ErrorText(db_.get(), rc);
        return Verdict::Failed;
    }
    // Such rows stay in the file. Their keys read as missing, and setting one replaces its row
    // through the upsert.
    if (malformed > 0) {
        AppendNote(notes, "ignored " + std::to_string(malformed) + " malformed entr" +
                              (malformed == 1 ? "y" : "ies") + " in preferences file '" + file_.string() +
                              "'");
    }
    return Verdict::Ok;
}

bool Prefs::Prepare(std::string& reason) {
    // BEGIN IMMEDIATE takes the write lock at the start, so a lock held elsewhere shows before any
    // row is written. One savepoint name can serve nested levels, because RELEASE and ROLLBACK TO
    // act on the newest savepoint with that name.
    const std::pair<SqlStatement*, const char*> statements[] = {
        {&stmts_.upsert, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&stmts_.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&stmts_.removeAll, "DELETE FROM prefs"},
        {&stmts_.begin, "BEGIN IMMEDIATE"},
        {&stmts_.commit, "COMMIT"},
        {&stmts_.rollback, "ROLLBACK"},
        {&stmts_.savepoint, "SAVEPOINT nested"},
        {&stmts_.release, "RELEASE nested"},
        {&stmts_.rollbackTo, "ROLLBACK TO nested"},
    };
    for (const auto& [stmt, sql] : statements) {
        const int rc = stmt->Prepare(db_.get(), sql, true);
        if (rc != SQLITE_OK) {
            reason = "cannot prepare preference statements: " + ErrorText(db_.get(), rc);
            return false;
        }
    }
    return true;
}

} // namespace engine
