#include "engine/platform/Prefs.h"

#include "engine/platform/Paths.h"
#include "engine/platform/PrefsCheckpointer.h"
#include "engine/platform/PrefsRescue.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// "PlSh" in the file header tells our store apart from any other SQLite file.
constexpr int kApplicationId = 0x506C5368;
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs("
                                     "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY"
                                     ") STRICT, WITHOUT ROWID";
// The main thread must not sit in a lock wait for long; a failed write is retried later anyway.
constexpr int kMainBusyMs = 250;
constexpr int kJournalSizeLimit = 4 * 1024 * 1024;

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
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* fa = std::get_if<float>(&a)) {
        // Bitwise, so NaN and -0.0 count as written values too.
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

void AppendNote(std::string& notes, std::string_view note) {
    if (!notes.empty()) {
        notes += '\n';
    }
    notes += note;
}

} // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {}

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
    if (verdict == Verdict::Unusable) {
        prefs->CloseMain();
        prefs->cache_.clear();
        std::string rescue;
        if (!SetAsideUnusableStore(dbFile, reason, rescue)) {
            finish(rescue);
            return nullptr;
        }
        notes = rescue;
        std::string freshReason;
        verdict = prefs->Connect(freshReason, notes);
        if (verdict != Verdict::Ok) {
            finish(notes + "\nbut a fresh preferences file could not be created: " + freshReason);
            return nullptr;
        }
    }
    if (verdict == Verdict::Failed) {
        finish(reason);
        return nullptr;
    }
    if (!prefs->Prepare(reason)) {
        finish(reason);
        return nullptr;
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
    sqlite3_busy_timeout(raw, kMainBusyMs);
    // The file comes from disk and may have been edited: no schema tricks, no functions from it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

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
        const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                                   "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
        rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const Verdict verdict = failure(rc);
            if (!sqlite3_get_autocommit(db)) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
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

Prefs::Verdict Prefs::LoadCache(std::string& reason, std::string& notes) {
    std::size_t malformed = 0;
    SqlStatement stmt;
    int rc = stmt.Prepare(db_.get(), "SELECT key, type, value FROM prefs");
    if (rc == SQLITE_OK) {
        while ((rc = stmt.Step()) == SQLITE_ROW) {
            const int type = stmt.ColumnInt(1);
            const int storage = stmt.ColumnType(2);
            std::optional<PrefValue> value;
            if (type == static_cast<int>(PrefType::Int) && storage == SQLITE_INTEGER) {
                const long long v = stmt.ColumnInt64(2);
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
                cache_.insert_or_assign(stmt.ColumnText(0), std::move(*value));
            } else {
                ++malformed;
            }
        }
    }
    if (rc != SQLITE_DONE) {
        cache_.clear();
        if (IsCorruption(rc)) {
            reason = "is damaged (" + ErrorText(db_.get(), rc) + ")";
            return Verdict::Unusable;
        }
        reason = "cannot read preferences file '" + file_.string() + "': " + ErrorText(db_.get(), rc);
        return Verdict::Failed;
    }
    if (malformed > 0) {
        AppendNote(notes, "ignored " + std::to_string(malformed) + " malformed entr" +
                              (malformed == 1 ? "y" : "ies") + " in preferences file '" + file_.string() +
                              "'");
    }
    return Verdict::Ok;
}

bool Prefs::Prepare(std::string& reason) {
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

void Prefs::StopCheckpointer() {
    if (checkpointer_) {
        PrefsCheckpointer::Detach(db_.get());
        checkpointer_.reset();
    }
}

void Prefs::CloseMain() {
    stmts_ = Statements{};
    db_.reset();
}

Prefs::~Prefs() {
    // First, so the main connection is the last one and its close checkpoints the WAL.
    StopCheckpointer();
    if (db_ && (pendingDeleteAll_ || !pending_.empty())) {
        const std::size_t count = pendingDeleteAll_ ? cache_.size() + 1 : pending_.size();
        if (!RetryPending()) {
            Log(std::to_string(count) + " preference change(s) could not be saved to '" + file_.string() +
                "': " + sqlite3_errmsg(db_.get()));
        }
    }
    ReportWorkerError();
    CloseMain();
}

int Prefs::GetInt(std::string_view key, int def) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) {
        return def;
    }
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

void Prefs::Set(std::string_view key, PrefValue value) {
    ReportWorkerError();
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        const bool onDisk = !pendingDeleteAll_ && pending_.find(key) == pending_.end();
        // Games rewrite unchanged settings a lot; the file already holds this value.
        if (onDisk && SameValue(it->second, value)) {
            return;
        }
        if (InGroup()) {
            undo_.push_back(Undo{it->first, std::move(it->second), nullptr});
        }
        it->second = std::move(value);
    } else {
        it = cache_.emplace(std::string(key), std::move(value)).first;
        if (InGroup()) {
            undo_.push_back(Undo{it->first, std::nullopt, nullptr});
        }
    }
    if (InGroup()) {
        GroupStep(!groupFailed_ && WriteRow(it->first, it->second));
        return;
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
        if (InGroup()) {
            undo_.push_back(Undo{std::string(key), std::nullopt, nullptr});
        }
    } else {
        if (InGroup()) {
            undo_.push_back(Undo{it->first, std::move(it->second), nullptr});
        }
        cache_.erase(it);
    }
    if (InGroup()) {
        GroupStep(!groupFailed_ && DeleteRow(key));
        return;
    }
    AfterWrite(DeleteRow(key), key);
}

void Prefs::DeleteAll() {
    ReportWorkerError();
    if (InGroup()) {
        undo_.push_back(Undo{{}, std::nullopt, std::make_unique<Cache>(std::move(cache_))});
        cache_.clear();
        GroupStep(!groupFailed_ && stmts_.removeAll.Run());
        return;
    }
    cache_.clear();
    pending_.clear();
    if (stmts_.removeAll.Run()) {
        ++commits_;
        pendingDeleteAll_ = false;
        NoteWritesRecovered();
        return;
    }
    ++failedWrites_;
    pendingDeleteAll_ = true;
    NoteWriteFailure("could not clear preferences in", sqlite3_errmsg(db_.get()));
}

void Prefs::Save() {
    ReportWorkerError();
    if (!InGroup() && (pendingDeleteAll_ || !pending_.empty()) && RetryPending()) {
        NoteWritesRecovered();
    }
}

std::vector<Prefs::Entry> Prefs::All() const {
    std::vector<Entry> entries;
    entries.reserve(cache_.size());
    for (const auto& [key, value] : cache_) {
        entries.push_back(Entry{key, value});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

void Prefs::SetLogHandler(LogHandler handler) {
    log_ = std::move(handler);
}

Prefs::Stats Prefs::GetStats() const {
    Stats stats;
    stats.commits = commits_;
    stats.failedWrites = failedWrites_;
    if (checkpointer_) {
        stats.checkpoints = checkpointer_->Checkpoints();
        stats.walFrames = checkpointer_->WalFrames();
    }
    return stats;
}

bool Prefs::WriteRow(std::string_view key, const PrefValue& value) {
    SqlStatement& upsert = stmts_.upsert;
    if (upsert.BindText(1, key) != SQLITE_OK ||
        upsert.BindInt(2, static_cast<int>(value.index())) != SQLITE_OK) {
        upsert.Reset();
        return false;
    }
    int rc = SQLITE_OK;
    if (const int* i = std::get_if<int>(&value)) {
        rc = upsert.BindInt(3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        rc = std::isnan(*f) ? upsert.BindNull(3) : upsert.BindDouble(3, *f);
    } else {
        rc = upsert.BindText(3, std::get<std::string>(value));
    }
    if (rc != SQLITE_OK) {
        upsert.Reset();
        return false;
    }
    return upsert.Run();
}

bool Prefs::DeleteRow(std::string_view key) {
    if (stmts_.remove.BindText(1, key) != SQLITE_OK) {
        stmts_.remove.Reset();
        return false;
    }
    return stmts_.remove.Run();
}

void Prefs::AfterWrite(bool ok, std::string_view key) {
    if (!ok) {
        ++failedWrites_;
        NoteWriteFailure("could not save preference '" + std::string(key) + "' to",
                         sqlite3_errmsg(db_.get()));
        if (pending_.find(key) == pending_.end()) {
            pending_.emplace(key);
        }
        return;
    }
    ++commits_;
    if (pendingDeleteAll_ || !pending_.empty()) {
        if (const auto it = pending_.find(key); it != pending_.end()) {
            pending_.erase(it);
        }
        // The file accepts writes again: bring it up to date with the cache.
        if ((pendingDeleteAll_ || !pending_.empty()) && !RetryPending()) {
            return;
        }
    }
    NoteWritesRecovered();
}

// Brings every pending key's row in line with the cache, inside an open transaction.
bool Prefs::WritePendingRows() {
    if (pendingDeleteAll_) {
        bool ok = stmts_.removeAll.Run();
        for (auto it = cache_.begin(); ok && it != cache_.end(); ++it) {
            ok = WriteRow(it->first, it->second);
        }
        return ok;
    }
    bool ok = true;
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const auto entry = cache_.find(*it);
        ok = entry != cache_.end() ? WriteRow(entry->first, entry->second) : DeleteRow(*it);
    }
    return ok;
}

bool Prefs::RetryPending() {
    if (!stmts_.begin.Run()) {
        return false;
    }
    if (!WritePendingRows() || !stmts_.commit.Run()) {
        if (!sqlite3_get_autocommit(db_.get())) {
            stmts_.rollback.Run();
        }
        return false;
    }
    ++commits_;
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

void Prefs::NoteWriteFailure(const std::string& what, std::string_view error) {
    if (!failing_) {
        failing_ = true;
        Log(what + " '" + file_.string() + "': " + std::string(error) +
            "; keeping it in memory and retrying on later writes");
    }
}

void Prefs::NoteWritesRecovered() {
    if (failing_) {
        failing_ = false;
        Log("preferences are being saved again");
    }
}

void Prefs::GroupStep(bool ok) {
    if (!ok && !groupFailed_) {
        groupFailed_ = true;
        groupError_ = sqlite3_errmsg(db_.get());
    }
}

void Prefs::BeginGroup() {
    ReportWorkerError();
    groupMarks_.push_back(undo_.size());
    if (groupMarks_.size() == 1) {
        GroupStep(stmts_.begin.Run());
    } else if (!groupFailed_) {
        GroupStep(stmts_.savepoint.Run());
    }
}

bool Prefs::CommitGroup() {
    if (groupMarks_.size() > 1) {
        if (!groupFailed_) {
            GroupStep(stmts_.release.Run());
        }
        groupMarks_.pop_back();
        return !groupFailed_;
    }
    const bool changed = !undo_.empty() || pendingDeleteAll_ || !pending_.empty();
    // Writes that failed earlier join this commit, so the file catches up with the cache.
    if (!groupFailed_ && (pendingDeleteAll_ || !pending_.empty())) {
        GroupStep(WritePendingRows());
    }
    if (!groupFailed_) {
        GroupStep(stmts_.commit.Run());
    }
    const bool ok = !groupFailed_;
    if (ok) {
        commits_ += changed ? 1 : 0;
        pending_.clear();
        pendingDeleteAll_ = false;
        NoteWritesRecovered();
    } else {
        if (!sqlite3_get_autocommit(db_.get())) {
            stmts_.rollback.Run();
        }
        // The whole group waits in memory and is retried as one.
        for (const Undo& undo : undo_) {
            if (undo.all) {
                pendingDeleteAll_ = true;
            } else {
                pending_.insert(undo.key);
            }
        }
        ++failedWrites_;
        NoteWriteFailure("could not save a group of " + std::to_string(undo_.size()) +
                             " preference change(s) to",
                         groupError_);
    }
    undo_.clear();
    groupMarks_.clear();
    groupFailed_ = false;
    groupError_.clear();
    return ok;
}

void Prefs::RollbackGroup() {
    const std::size_t mark = groupMarks_.back();
    groupMarks_.pop_back();
    bool undone = true;
    if (groupMarks_.empty()) {
        undone = sqlite3_get_autocommit(db_.get()) || stmts_.rollback.Run();
    } else if (!groupFailed_) {
        undone = stmts_.rollbackTo.Run() && stmts_.release.Run();
        GroupStep(undone);
    }
    for (std::size_t i = undo_.size(); i > mark; --i) {
        Undo& undo = undo_[i - 1];
        if (groupMarks_.empty() && !undone) {
            // The file may still hold the group's writes: rewrite what the cache goes back to.
            if (undo.all) {
                pendingDeleteAll_ = true;
            } else {
                pending_.insert(undo.key);
            }
        }
        Restore(undo);
    }
    undo_.resize(mark);
    if (groupMarks_.empty()) {
        groupFailed_ = false;
        groupError_.clear();
    }
}

void Prefs::Restore(Undo& undo) {
    if (undo.all) {
        cache_ = std::move(*undo.all);
    } else if (undo.before) {
        cache_.insert_or_assign(undo.key, std::move(*undo.before));
    } else if (const auto it = cache_.find(undo.key); it != cache_.end()) {
        cache_.erase(it);
    }
}

void Prefs::ReportWorkerError() {
    if (checkpointer_) {
        if (const auto error = checkpointer_->TakeError()) {
            Log(*error);
        }
    }
}

void Prefs::Log(std::string_view message) const {
    if (log_) {
        log_(message);
        return;
    }
    std::fprintf(stderr, "prefs: %.*s\n", static_cast<int>(message.size()), message.data());
}

PrefsTransaction::PrefsTransaction(Prefs& prefs) : prefs_(prefs), uncaught_(std::uncaught_exceptions()) {
    prefs_.BeginGroup();
}

PrefsTransaction::~PrefsTransaction() {
    if (!open_) {
        return;
    }
    if (std::uncaught_exceptions() > uncaught_) {
        Rollback();
    } else {
        Commit();
    }
}

bool PrefsTransaction::Commit() {
    if (!open_) {
        return false;
    }
    open_ = false;
    return prefs_.CommitGroup();
}

void PrefsTransaction::Rollback() {
    if (open_) {
        open_ = false;
        prefs_.RollbackGroup();
    }
}

} // namespace engine
