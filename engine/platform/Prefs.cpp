/*
 * Keeps typed preferences in a memory cache backed by a one-table SQLite file. Opening checks the
 * file, loads every well-formed row and then starts a worker thread; from there on reads use only
 * the cache, while a write changes the cache first and the file straight after. Keys whose write
 * failed are remembered and written again when a later write succeeds, on Save or on destruction.
 * The main connection runs in WAL mode without automatic checkpoints: a commit hook wakes the
 * worker, which checkpoints through a connection of its own. The two threads share only atomics
 * and a few fields under one mutex, and worker errors wait for the main thread to log them.
 */
#include "engine/platform/Prefs.h"

#include "engine/platform/Paths.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <system_error>

namespace engine {

namespace {

// "PlSh" in the file header tells our store apart from any other SQLite file.
constexpr int kApplicationId = 0x506C5368;
// Stored in user_version and compared for equality on open. A file with another number is moved
// aside and replaced by an empty store, so raising this without a migration step costs users their
// settings.
constexpr int kSchemaVersion = 1;
// STRICT with an ANY column keeps each value in the storage class it was bound with, which
// LoadCache relies on. WITHOUT ROWID means the primary key adds no index entry to sqlite_schema,
// so CheckSchema can expect exactly one object. Keep the columns in step with kColumns there.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs("
                                     "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY"
                                     ") STRICT, WITHOUT ROWID";
// Checkpoint once the WAL holds this many frames (about 2 MB at 4 KB pages).
constexpr int kCheckpointFrames = 500;
// Without that trigger, an idle worker still folds recent writes into the main file now and then.
constexpr auto kIdleCheckpointInterval = std::chrono::seconds(10);
// The main thread must not sit in a lock wait for long; a failed write is retried later anyway.
constexpr int kMainBusyMs = 250;
constexpr int kWorkerBusyMs = 1000;
// In bytes, 4194304. A WAL that has grown past this is cut back to it when SQLite starts the log
// over, so one burst of writes does not hold disk space for good.
constexpr int kJournalSizeLimit = 4 * 1024 * 1024;

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT. Without the mask such codes would pass for ordinary failures and the
// file would not be replaced.
bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The connection holds only the message of its latest call, so ask for it before making another
// call on the same handle. With no handle at all, the text comes from the code alone.
std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (text.empty()) {
        text = sqlite3_errstr(rc);
    }
    return text;
}

// Runs one statement with no bound values, stepping through any result rows.
int Exec(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    // The loop ends on SQLITE_DONE or an error. Only the first statement in sql is compiled, so a
    // script of several needs sqlite3_exec, as in CheckSchema.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// With no result row this returns SQLITE_DONE and leaves out unchanged; callers compare with
// SQLITE_OK and so treat an empty result as a failure.
int QueryInt(sqlite3* db, const char* sql, int& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int(stmt, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        // The text belongs to the statement and dies with it, so it is copied before the finalize.
        // Only the first row is read.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out = text ? text : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Converting a double beyond the float range is undefined in C++, so such values are mapped by
// hand: 1e39 becomes infinity and -1e39 minus infinity.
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

bool SameValue(const PrefValue& a, const PrefValue& b) {
    // The type is part of the value: int 1 and float 1.0 differ, so changing only the type still
    // reaches the file.
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* fa = std::get_if<float>(&a)) {
        // Bitwise, so NaN and -0.0 count as written values too.
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The zeros remain if the local time cannot be worked out; MoveAside then still gets a usable
    // name and counts upwards from it.
    char text[32] = "00000000-000000";
    if (localtime_r(&now, &local) != nullptr) {
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    }
    return text;
}

// The link itself is examined, not its target, so a dangling symlink counts as a name already
// taken. A failed query counts as absent.
bool PathExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    // RENAME_NOREPLACE makes the kernel refuse an existing target in the same step as the rename,
    // so an earlier kept file is not overwritten.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // EINVAL means the filesystem lacks the flag and ENOSYS that the kernel lacks the call. Plain
    // rename replaces its target, hence the check for one first.
    if ((errno == EINVAL || errno == ENOSYS) && !PathExists(to) &&
        std::rename(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    error = "cannot rename '" + from.string() + "' to '" + to.string() + "': " + std::strerror(errno);
    return false;
}

// Appends to the file name without a separator, unlike the / operator: "prefs.db" and "-wal" give
// "prefs.db-wal", the name SQLite itself looks for.
std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path out = p;
    out += std::string(suffix);
    return out;
}

// Renames the file and its WAL/shared-memory companions to a name no file has yet.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error) {
    const std::string stamp = LocalStamp();
    constexpr std::string_view kCompanions[] = {"-wal", "-shm"};
    // The first try has no number, later ones end in -1 up to -999. A candidate counts only if its
    // -wal and -shm names are free too, because the three files must keep matching names for
    // SQLite to find the WAL of the kept copy.
    for (int n = 0; n < 1000; ++n) {
        std::filesystem::path candidate = WithSuffix(file, ".corrupt-" + stamp);
        if (n > 0) {
            candidate += "-" + std::to_string(n);
        }
        if (PathExists(candidate) || PathExists(WithSuffix(candidate, "-wal")) ||
            PathExists(WithSuffix(candidate, "-shm"))) {
            continue;
        }
        // Companions first: a stale WAL left beside a fresh file would be replayed into it.
        for (std::string_view suffix : kCompanions) {
            const auto from = WithSuffix(file, suffix);
            if (PathExists(from) && !RenameNoReplace(from, WithSuffix(candidate, suffix), error)) {
                return false;
            }
        }
        if (PathExists(file) && !RenameNoReplace(file, candidate, error)) {
            return false;
        }
        aside = candidate;
        return true;
    }
    error = "no free name to keep '" + file.string() + "' under";
    return false;
}

void AppendNote(std::string& notes, std::string_view note) {
    if (!notes.empty()) {
        notes += '\n';
    }
    notes += note;
}

} // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {}

// Connect, Prepare and StartCheckpointer must run in this order. Failure in either of the first
// two gives nullptr, with the reason in notice; a missing worker only adds a note. On success
// notice is overwritten too, and ends up empty if there was nothing to tell.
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
    // A bare file name has no parent path, and EnsureDir rejects an empty one, so it is not called
    // then.
    if (dbFile.has_parent_path() && !EnsureDir(dbFile.parent_path(), &error)) {
        finish("cannot create the folder for preferences file '" + dbFile.string() + "': " + error);
        return nullptr;
    }

    std::unique_ptr<Prefs> prefs(new Prefs(dbFile));
    std::string reason;
    Verdict verdict = prefs->Connect(reason, notes);
    if (verdict == Verdict::Unusable) {
        // Closed before the rename, as an open connection would go on using the moved file. The
        // cache and notes are emptied so that nothing from the old file carries over into the new
        // store.
        prefs->CloseMain();
        prefs->cache_.clear();
        notes.clear();
        std::filesystem::path aside;
        if (!MoveAside(dbFile, aside, error)) {
            finish("preferences file '" + dbFile.string() + "' " + reason +
                   ", and it could not be moved aside (" + error + "); it was left untouched");
            return nullptr;
        }
        AppendNote(notes, "preferences file '" + dbFile.string() + "' " + reason + "; kept it as '" +
                              aside.string() + "' and started fresh");
        std::string freshReason;
        // Tried once only: if the new file fails in whatever way, Open gives up and does not move
        // files aside again.
        verdict = prefs->Connect(freshReason, notes);
        if (verdict != Verdict::Ok) {
            finish(notes + "\nbut a fresh preferences file could not be created: " + freshReason);
            return nullptr;
        }
    }
    // Failed covers trouble that says nothing against the contents, such as a lock or a missing
    // permission, so the file stays where it is. Only Unusable leads to moving it.
    if (verdict == Verdict::Failed) {
        finish(reason);
        return nullptr;
    }
    if (!prefs->Prepare(reason)) {
        finish(reason);
        return nullptr;
    }
    if (!prefs->StartCheckpointer(reason)) {
        // Still a working store: SQLite's own checkpoints take over, at the cost of stalls.
        sqlite3_wal_autocheckpoint(prefs->db_, 1000);
        AppendNote(notes, "background checkpoints are off (" + reason + ")");
    }
    finish(notes);
    return prefs;
}

// The form of reason depends on the verdict. For Failed it is a whole message that Open passes on
// as it is; for Unusable it is a fragment like "is damaged (...)", which Open puts after the file
// name.
Prefs::Verdict Prefs::Connect(std::string& reason, std::string& notes) {
    // NOMUTEX leaves out SQLite's own locking, so db_ must not be used by two threads at once.
    // This is why the worker opens a second connection.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        reason = "cannot open preferences file '" + file_.string() + "': " + ErrorText(db_, rc);
        // SQLite usually hands back a handle even when opening fails, and it has to be closed. The
        // message is taken from it first.
        CloseMain();
        return Verdict::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kMainBusyMs);
    // The file comes from disk and may have been edited: no schema tricks, no functions from it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    // Runs before the switch to WAL, which writes to the file header, so a file that belongs to
    // another program is turned down before that change.
    Verdict verdict = CheckSchema(reason);
    if (verdict != Verdict::Ok) {
        return verdict;
    }

    std::string mode;
    rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc == SQLITE_OK && mode != "wal") {
        AppendNote(notes,
                   "preferences file '" + file_.string() + "' cannot use WAL (journal mode is " + mode + ")");
    }
    if (rc == SQLITE_OK) {
        // In WAL mode NORMAL skips the sync at each commit: a power cut can lose the latest
        // changes but does not damage the file. This and the two settings below belong to the
        // connection, not the file, so each Connect sets them again.
        rc = Exec(db_, "PRAGMA synchronous=NORMAL");
    }
    if (rc == SQLITE_OK) {
        // Checkpoints stall the writer for milliseconds; the worker connection runs them instead.
        rc = Exec(db_, "PRAGMA wal_autocheckpoint=0");
    }
    if (rc == SQLITE_OK) {
        rc = Exec(db_, ("PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit)).c_str());
    }
    if (rc != SQLITE_OK) {
        if (IsCorruption(rc)) {
            reason = "is damaged (" + ErrorText(db_, rc) + ")";
            return Verdict::Unusable;
        }
        reason = "cannot set up preferences file '" + file_.string() + "': " + ErrorText(db_, rc);
        return Verdict::Failed;
    }
    return LoadCache(reason, notes);
}

// Goes from cheap to costly: object list, header ids, columns, then a check of the stored pages. A
// database with no objects gets the table created; one with any other layout is Unusable, and Open
// will move it aside.
Prefs::Verdict Prefs::CheckSchema(std::string& reason) {
    auto failure = [&](int rc) {
        if (IsCorruption(rc)) {
            reason = "is unreadable (" + ErrorText(db_, rc) + ")";
            return Verdict::Unusable;
        }
        reason = "cannot read preferences file '" + file_.string() + "': " + ErrorText(db_, rc);
        return Verdict::Failed;
    };

    std::vector<std::pair<std::string, std::string>> objects;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_schema", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        return failure(rc);
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        objects.emplace_back(type ? type : "", name ? name : "");
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        return failure(rc);
    }
    int appId = 0;
    int version = 0;
    if ((rc = QueryInt(db_, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryInt(db_, "PRAGMA user_version", version)) != SQLITE_OK) {
        return failure(rc);
    }

    // A file that SQLite has just created has no objects and application id 0. An empty database
    // carrying a foreign id is refused, since its owner may yet fill it.
    if (objects.empty()) {
        if (appId != 0 && appId != kApplicationId) {
            reason = "belongs to another program (application id " + std::to_string(appId) + ")";
            return Verdict::Unusable;
        }
        // Table and ids are set in one transaction. If the table could exist without its ids after
        // a crash, the next open would see application id 0 beside a table and reject the file as
        // an unknown layout.
        const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                                   "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
        rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // The verdict is built before the rollback, because the rollback would replace the
            // error message on the connection.
            const Verdict verdict = failure(rc);
            // sqlite3_exec stops at the first error, so COMMIT may not have run. Autocommit being
            // off shows that the transaction is still open.
            if (!sqlite3_get_autocommit(db_)) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            return verdict;
        }
        return Verdict::Ok;
    }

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
    // Listed in table order, to match ORDER BY cid. The last number is the column's position in
    // the primary key counted from 1, with 0 for a column outside it.
    constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"type", "INTEGER", 0}, {"value", "ANY", 0}};
    rc = sqlite3_prepare_v2(db_, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", -1,
                            &stmt, nullptr);
    if (rc != SQLITE_OK) {
        return failure(rc);
    }
    std::size_t count = 0;
    bool match = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        // The count test comes first and keeps the array reads in range when there are extra
        // columns. The loop still runs to the end, so that rc tells a layout mismatch from a read
        // error.
        if (count >= std::size(kColumns) || !name || !type || std::strcmp(name, kColumns[count].name) != 0 ||
            sqlite3_stricmp(type, kColumns[count].type) != 0 ||
            sqlite3_column_int(stmt, 2) != kColumns[count].pk) {
            match = false;
        }
        ++count;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        return failure(rc);
    }
    if (!match || count != std::size(kColumns)) {
        reason = "is not a preferences store of this game (unknown columns)";
        return Verdict::Unusable;
    }

    std::string check;
    // A sound file gives the single row "ok". Otherwise the first row describes a problem, and
    // that alone goes into the message.
    rc = QueryText(db_, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) {
        return failure(rc);
    }
    if (check != "ok") {
        reason = "is damaged (" + check + ")";
        return Verdict::Unusable;
    }
    return Verdict::Ok;
}

// Rows whose type number and storage do not fit together are skipped and counted without failing
// the load. They stay in the file until a write to the same key or DeleteAll replaces them. A read
// error, by contrast, discards the whole cache.
Prefs::Verdict Prefs::LoadCache(std::string& reason, std::string& notes) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    std::size_t malformed = 0;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            // The length is passed explicitly, so a key with a NUL byte inside is kept whole.
            std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
            const int type = sqlite3_column_int(stmt, 1);
            const int storage = sqlite3_column_type(stmt, 2);
            std::optional<PrefValue> value;
            // WriteRow stores the variant index as the type number, so the values of PrefType must
            // follow the order of the alternatives in PrefValue. Reordering either one would
            // misread existing files.
            if (type == static_cast<int>(PrefType::Int) && storage == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                // SQLite integers have 64 bits. A stored 3000000000 does not fit an int and counts
                // as malformed instead of wrapping round.
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                    value = static_cast<int>(v);
                }
            } else if (type == static_cast<int>(PrefType::Float)) {
                // NULL is how SQLite keeps a NaN.
                if (storage == SQLITE_NULL) {
                    value = std::numeric_limits<float>::quiet_NaN();
                } else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                    value = ToFloat(sqlite3_column_double(stmt, 2));
                }
            } else if (type == static_cast<int>(PrefType::String) &&
                       (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
                // SQLite returns a null pointer for an empty blob, which becomes an empty string
                // here and not a malformed row.
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
                value =
                    std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
            }
            if (value) {
                cache_.insert_or_assign(std::move(key), std::move(*value));
            } else {
                ++malformed;
            }
        }
        sqlite3_finalize(stmt);
    }
    // A failed prepare lands here as well, since its code is not SQLITE_DONE either. Rows read
    // before an error are dropped, so a half-loaded cache is not taken for the full set.
    if (rc != SQLITE_DONE) {
        cache_.clear();
        if (IsCorruption(rc)) {
            reason = "is damaged (" + ErrorText(db_, rc) + ")";
            return Verdict::Unusable;
        }
        reason = "cannot read preferences file '" + file_.string() + "': " + ErrorText(db_, rc);
        return Verdict::Failed;
    }
    if (malformed > 0) {
        AppendNote(notes, "ignored " + std::to_string(malformed) + " malformed entr" +
                              (malformed == 1 ? "y" : "ies") + " in preferences file '" + file_.string() +
                              "'");
    }
    return Verdict::Ok;
}

// Needs the table, so it comes after a successful Connect. The statements stay compiled for the
// life of the connection, and CloseMain releases them, including after a partial failure here.
bool Prefs::Prepare(std::string& reason) {
    struct Statement {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Statement statements[] = {
        {&upsert_, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const Statement& s : statements) {
        const int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) {
            reason = "cannot prepare preference statements: " + ErrorText(db_, rc);
            return false;
        }
    }
    return true;
}

bool Prefs::StartCheckpointer(std::string& reason) {
    // No CREATE flag: Connect has already made the file, and the worker must not bring a new empty
    // one into being.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file_.c_str(), &ckptDb_, flags, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(ckptDb_, rc);
        sqlite3_close_v2(ckptDb_);
        ckptDb_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(ckptDb_, kWorkerBusyMs);
    // This connection checkpoints only when CheckpointLoop asks for it.
    sqlite3_wal_autocheckpoint(ckptDb_, 0);
    // A connection that has never read the file does not know it is in WAL mode, and its
    // checkpoints silently do nothing.
    std::string mode;
    if (QueryText(ckptDb_, "PRAGMA journal_mode", mode) != SQLITE_OK || mode != "wal") {
        reason = mode.empty() ? ErrorText(ckptDb_, SQLITE_ERROR) : "journal mode is " + mode;
        sqlite3_close_v2(ckptDb_);
        ckptDb_ = nullptr;
        return false;
    }
    try {
        // Started last, once ckptDb_ is ready, because the loop uses it without further checks.
        // Thread creation reports failure by throwing, which is turned into a plain false here.
        worker_ = std::thread([this] { CheckpointLoop(); });
    } catch (const std::system_error& e) {
        reason = e.what();
        sqlite3_close_v2(ckptDb_);
        ckptDb_ = nullptr;
        return false;
    }
    // Replaces SQLite's automatic checkpoint hook on the main connection.
    sqlite3_wal_hook(db_, &Prefs::OnWalCommit, this);
    return true;
}

// Statements go before the connection, as sqlite3_close_v2 puts off the real close while any
// remain. Pointers are reset to null, so a second call does nothing; Open calls this and the
// destructor may call it again.
void Prefs::CloseMain() {
    for (sqlite3_stmt** stmt : {&upsert_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// The order matters: the worker stops first, its connection closes next, then pending changes get
// a last try, and the main connection closes at the end.
Prefs::~Prefs() {
    if (worker_.joinable()) {
        {
            // Set under the mutex, so the worker cannot test the flag, miss the change and then
            // sleep through the notification.
            std::lock_guard lock(ckptMutex_);
            stop_ = true;
        }
        ckptCv_.notify_one();
        worker_.join();
    }
    if (ckptDb_) {
        sqlite3_close_v2(ckptDb_);
        ckptDb_ = nullptr;
    }
    if (db_ && (pendingDeleteAll_ || !pending_.empty())) {
        // Counted before the retry, which empties pending_ on success. An outstanding clear means
        // rewriting the whole cache, so it counts as one change plus one for each cached entry.
        const std::size_t count = pendingDeleteAll_ ? cache_.size() + 1 : pending_.size();
        if (!RetryPending()) {
            Log(std::to_string(count) + " preference change(s) could not be saved to '" + file_.string() +
                "': " + sqlite3_errmsg(db_));
        }
    }
    // The last chance to pass on a worker error. The thread has been joined, so no new one can
    // follow.
    ReportWorkerError();
    // Closing the last connection checkpoints the WAL into the main file.
    CloseMain();
}

int Prefs::GetInt(std::string_view key, int def) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) {
        return def;
    }
    // There is no conversion between types: a key stored as float 2.0 gives def here, just like a
    // missing key. GetFloat and GetString follow the same rule.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

float Prefs::GetFloat(std::string_view key, float def) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) {
        return def;
    }
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
    const auto it = cache_.find(key);
    if (it != cache_.end()) {
        if (const std::string* value = std::get_if<std::string>(&it->second)) {
            return *value;
        }
    }
    return std::string(def);
}

bool Prefs::HasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

void Prefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// The cache changes before the file does, so getters see the new value even if the write fails.
void Prefs::Set(std::string_view key, PrefValue value) {
    ReportWorkerError();
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        // The cached value is known to be in the file only if neither a clear nor this key is
        // waiting for a retry. SetInt of 5 twice in a row writes once; if the first write failed,
        // the second one tries again.
        const bool onDisk = !pendingDeleteAll_ && pending_.find(key) == pending_.end();
        // Games rewrite unchanged settings a lot; the file already holds this value.
        if (onDisk && SameValue(it->second, value)) {
            return;
        }
        it->second = std::move(value);
    } else {
        it = cache_.emplace(std::string(key), std::move(value)).first;
    }
    AfterWrite(WriteRow(it->first, it->second), it->first);
}

void Prefs::DeleteKey(std::string_view key) {
    ReportWorkerError();
    const auto it = cache_.find(key);
    if (it == cache_.end()) {
        // Nothing to remove unless an earlier delete of it failed.
        if (pending_.find(key) == pending_.end()) {
            return;
        }
    } else {
        cache_.erase(it);
    }
    AfterWrite(DeleteRow(key), key);
}

// Earlier pending keys no longer matter once everything is to go, so they are dropped first. If
// the statement fails, pendingDeleteAll_ stands in for them and makes the next retry clear the
// table and write back whatever the cache holds by then.
void Prefs::DeleteAll() {
    ReportWorkerError();
    cache_.clear();
    pending_.clear();
    if (RunSimple(deleteAll_)) {
        commits_.fetch_add(1, std::memory_order_relaxed);
        pendingDeleteAll_ = false;
        // failing_ marks a run of failures: one message when it starts, one when it ends, and none
        // for the failures between.
        if (failing_) {
            failing_ = false;
            Log("preferences are being saved again");
        }
        return;
    }
    ++failedWrites_;
    pendingDeleteAll_ = true;
    if (!failing_) {
        failing_ = true;
        Log(std::string("could not clear preferences in '") + file_.string() + "': " + sqlite3_errmsg(db_) +
            "; will retry on later writes");
    }
}

// Setters write to the file themselves, so this only retries what failed earlier. If the retry
// fails again, the changes stay pending and nothing is logged.
void Prefs::Save() {
    ReportWorkerError();
    if ((pendingDeleteAll_ || !pending_.empty()) && RetryPending() && failing_) {
        failing_ = false;
        Log("preferences are being saved again");
    }
}

std::vector<Prefs::Entry> Prefs::All() const {
    std::vector<Entry> entries;
    entries.reserve(cache_.size());
    for (const auto& [key, value] : cache_) {
        entries.push_back(Entry{key, value});
    }
    // Sorted by key, so the result does not depend on how the cache orders its entries. The
    // entries are copies and stay valid after later writes.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

// The handler runs on the thread that calls into Prefs, not on the worker. Without one, messages
// go to stderr.
void Prefs::SetLogHandler(LogHandler handler) {
    log_ = std::move(handler);
}

// The counters are read one by one while the worker may be running, so they need not belong to the
// same instant. failedWrites_ is not read atomically, which ties this call to the thread that
// writes preferences.
Prefs::Stats Prefs::GetStats() const {
    Stats stats;
    stats.commits = commits_.load(std::memory_order_relaxed);
    stats.failedWrites = failedWrites_;
    stats.checkpoints = checkpoints_.load(std::memory_order_relaxed);
    stats.walFrames = walFrames_.load(std::memory_order_relaxed);
    return stats;
}

// Commits by itself when called alone and joins the open transaction when called from
// RetryPending. Old bindings are not cleared after a run, so all three parameters must be bound
// anew each time before the step.
bool Prefs::WriteRow(std::string_view key, const PrefValue& value) {
    // Bound pointers only need to live until the step below; SQLITE_STATIC avoids copies.
    if (sqlite3_bind_text64(upsert_, 1, key.data() ? key.data() : "", key.size(), SQLITE_STATIC,
                            SQLITE_UTF8) != SQLITE_OK ||
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index())) != SQLITE_OK) {
        sqlite3_reset(upsert_);
        return false;
    }
    int rc = SQLITE_OK;
    if (const int* i = std::get_if<int>(&value)) {
        rc = sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // NaN goes in as NULL, and LoadCache turns a NULL of float type back into NaN.
        rc = std::isnan(*f) ? sqlite3_bind_null(upsert_, 3) : sqlite3_bind_double(upsert_, 3, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        rc = sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) {
        sqlite3_reset(upsert_);
        return false;
    }
    return RunSimple(upsert_);
}

// Deleting a key that has no row succeeds too, so a repeated delete does no harm.
bool Prefs::DeleteRow(std::string_view key) {
    if (sqlite3_bind_text64(delete_, 1, key.data() ? key.data() : "", key.size(), SQLITE_STATIC,
                            SQLITE_UTF8) != SQLITE_OK) {
        sqlite3_reset(delete_);
        return false;
    }
    return RunSimple(delete_);
}

bool Prefs::RunSimple(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    // Reset straight away, so the statement holds no lock and can be bound again. The step's code
    // is the one that counts: these statements return no rows, which makes SQLITE_DONE the only
    // success.
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

// Follows each single-row write. A failure remembers the key; a success shows that the file can be
// written and triggers the retry of everything still pending.
void Prefs::AfterWrite(bool ok, std::string_view key) {
    if (!ok) {
        ++failedWrites_;
        if (!failing_) {
            failing_ = true;
            Log("could not save preference '" + std::string(key) + "' to '" + file_.string() +
                "': " + sqlite3_errmsg(db_) + "; keeping it in memory and retrying on later writes");
        }
        // Only the key is kept. The retry looks up the value in the cache, so several failed
        // writes to one key end in a single write of the newest value.
        if (pending_.find(key) == pending_.end()) {
            pending_.emplace(key);
        }
        return;
    }
    commits_.fetch_add(1, std::memory_order_relaxed);
    if (pendingDeleteAll_ || !pending_.empty()) {
        // This key's own row has just been written, so it needs no retry.
        if (const auto it = pending_.find(key); it != pending_.end()) {
            pending_.erase(it);
        }
        // The file accepts writes again: bring it up to date with the cache.
        if ((pendingDeleteAll_ || !pending_.empty()) && !RetryPending()) {
            return;
        }
    }
    if (failing_) {
        failing_ = false;
        Log("preferences are being saved again");
    }
}

// Everything pending goes into one transaction, so the file receives all of it or nothing, and
// pending state is cleared only after the commit. BEGIN IMMEDIATE takes the write lock up front,
// so a busy file fails here before any row is touched.
bool Prefs::RetryPending() {
    if (!RunSimple(begin_)) {
        return false;
    }
    bool ok = true;
    if (pendingDeleteAll_) {
        ok = RunSimple(deleteAll_);
        for (auto it = cache_.begin(); ok && it != cache_.end(); ++it) {
            ok = WriteRow(it->first, it->second);
        }
    } else {
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            const auto entry = cache_.find(*it);
            // A pending key that is no longer in the cache was deleted, so its row is deleted as
            // well.
            ok = entry != cache_.end() ? WriteRow(entry->first, entry->second) : DeleteRow(*it);
        }
    }
    if (ok) {
        ok = RunSimple(commit_);
    }
    if (!ok) {
        // On some errors, such as a full disk, SQLite may roll back by itself. Autocommit is then
        // on again and a second rollback would only fail.
        if (!sqlite3_get_autocommit(db_)) {
            RunSimple(rollback_);
        }
        return false;
    }
    commits_.fetch_add(1, std::memory_order_relaxed);
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

void Prefs::ReportWorkerError() {
    // The exchange lets each error be logged once. Acquire pairs with the worker's release store.
    if (!workerErrorPending_.exchange(false, std::memory_order_acq_rel)) {
        return;
    }
    std::string message;
    {
        // The lock covers only the copy. Log runs after it is released, so a slow handler does not
        // hold up the worker.
        std::lock_guard lock(ckptMutex_);
        message = workerError_;
    }
    Log(message);
}

void Prefs::Log(std::string_view message) const {
    if (log_) {
        log_(message);
        return;
    }
    // A string_view need not end in NUL, hence the explicit length.
    std::fprintf(stderr, "prefs: %.*s\n", static_cast<int>(message.size()), message.data());
}

// SQLite calls this on the committing thread, inside the step that commits, with the number of
// frames now in the WAL.
int Prefs::OnWalCommit(void* self, sqlite3* /*db*/, const char* /*dbName*/, int frames) {
    auto* prefs = static_cast<Prefs*>(self);
    prefs->walFrames_.store(frames, std::memory_order_relaxed);
    // At 499 frames nothing happens. At 500 the exchange returns false and the worker is woken; at
    // 501 it returns true, so the lock is skipped until the worker clears the flag.
    if (frames >= kCheckpointFrames && !prefs->ckptRequested_.exchange(true, std::memory_order_relaxed)) {
        // Once per request. The worker holds the mutex only around flag checks, never while it
        // checkpoints; taking it here keeps the wake-up from slipping past a worker about to wait.
        std::lock_guard lock(prefs->ckptMutex_);
        prefs->ckptCv_.notify_one();
    }
    // Any other value would make the statement report an error although its commit has taken
    // place, and the write would be queued for retry.
    return SQLITE_OK;
}

// Holds the mutex except while it checkpoints. It wakes on a request, on stop, or after the idle
// interval, and it checkpoints after an idle wait only if something was committed since the last
// success.
void Prefs::CheckpointLoop() {
    std::uint64_t commitsAtCheckpoint = commits_.load(std::memory_order_relaxed);
    bool lastFailed = false;
    std::unique_lock lock(ckptMutex_);
    while (!stop_) {
        const bool woken = ckptCv_.wait_for(lock, kIdleCheckpointInterval, [this] {
            return stop_ || ckptRequested_.load(std::memory_order_relaxed);
        });
        if (stop_) {
            break;
        }
        if (!woken && commits_.load(std::memory_order_relaxed) == commitsAtCheckpoint) {
            continue;
        }
        // Read before the checkpoint, so commits that arrive while it runs still count as new
        // afterwards. Clearing the request here as well lets such a commit ask for another round.
        const std::uint64_t commits = commits_.load(std::memory_order_relaxed);
        ckptRequested_.store(false, std::memory_order_relaxed);
        lock.unlock();
        int logFrames = 0;
        int doneFrames = 0;
        // PASSIVE copies what it can without waiting for readers or writers, so the main thread
        // can go on committing meanwhile.
        const int rc =
            sqlite3_wal_checkpoint_v2(ckptDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &doneFrames);
        lock.lock();
        // Busy and locked results are not reported. The commit count stays as it was, so the next
        // idle timeout tries again.
        const int primary = rc & 0xff;
        // A negative frame count means the database is not in WAL mode, so an OK code alone does
        // not prove that a checkpoint took place.
        if (rc == SQLITE_OK && logFrames >= 0) {
            commitsAtCheckpoint = commits;
            checkpoints_.fetch_add(1, std::memory_order_relaxed);
            lastFailed = false;
        } else if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED && !lastFailed) {
            // Reported by the main thread at its next call; the log handler is not ours to call.
            lastFailed = true;
            // Written while the mutex is held, as ReportWorkerError reads it under the same one.
            // The flag is raised only after the text is in place.
            workerError_ =
                "background checkpoint of '" + file_.string() + "' failed: " + sqlite3_errmsg(ckptDb_);
            workerErrorPending_.store(true, std::memory_order_release);
        }
    }
}

} // namespace engine
