/*
 * Answers reads from an in-memory map and carries changes to an SQLite table through prepared
 * statements. A change updates the map first and the table second; for a single key AfterWrite
 * then settles the outcome, remembering a refused key in pending_ and, once a write gets through,
 * replaying the leftovers from the map in one transaction. Inside a group the same calls record
 * what they replaced in undo_ and hand the outcome to GroupStep instead. At destruction the worker
 * stops first, pending rows get a last try, and the connection closes last.
 */
#include "engine/platform/Prefs.h"

#include "engine/platform/PrefsCheckpointer.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// The types have to match first: std::get<float> would throw on another alternative, and int 1 is
// a different stored row from float 1.0.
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

} // namespace

// The WAL hook holds a bare pointer to the checkpointer, so it is taken off before the object
// dies; a commit in between would call into freed memory.
void Prefs::StopCheckpointer() {
    if (checkpointer_) {
        PrefsCheckpointer::Detach(db_.get());
        checkpointer_.reset();
    }
}

// Statements go before their connection, since SQLite cannot fully close a connection that still
// has prepared statements.
void Prefs::CloseMain() {
    stmts_ = Statements{};
    db_.reset();
}

Prefs::~Prefs() {
    // First, so the main connection is the last one and its close checkpoints the WAL.
    StopCheckpointer();
    if (db_ && (pendingDeleteAll_ || !pending_.empty())) {
        // Counted before the retry. A pending clear rewrites the whole table, so it counts each
        // cached row plus the clear itself: 3 cached values give 4.
        const std::size_t count = pendingDeleteAll_ ? cache_.size() + 1 : pending_.size();
        if (!RetryPending()) {
            Log(std::to_string(count) + " preference change(s) could not be saved to '" + file_.string() +
                "': " + lastError_);
        }
    }
    if (!unsavedReason_.empty() && commits_ > 0) {
        Log("the changes of this run were not saved to '" + file_.string() + "': " + unsavedReason_);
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
        // A cached value counts as on disk only with no clear outstanding and no failed write of
        // this key; otherwise even an equal value is written again.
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
        // Once groupFailed_ is set no more SQL runs for the group, but the cache and the undo log
        // still follow each change.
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
        // Moving the whole map into one record spares an undo entry per key; the clear below then
        // gives the moved-from map a known empty state.
        undo_.push_back(Undo{{}, std::nullopt, std::make_unique<Cache>(std::move(cache_))});
        cache_.clear();
        GroupStep(!groupFailed_ && stmts_.removeAll.Run());
        return;
    }
    cache_.clear();
    // Clearing the table covers any single key still waiting, so those are dropped; if the clear
    // fails, pendingDeleteAll_ stands for them all.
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

// Stores the variant index as the row's type, so SetFloat("volume", 0.5f) binds 1 and 0.5. Returns
// false as soon as a bind fails, with the statement reset for its next use; counting and
// remembering the failure is left to the caller.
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

// Settles a single-key write outside a group. For example, if A failed earlier and B now succeeds,
// commits_ goes up for B, RetryPending writes A in a transaction of its own and counts one more
// commit, and only then is recovery logged.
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
    // With a clear pending the table is emptied and refilled from the whole cache, so pending_
    // need not be looked at.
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
        // The cache decides what a pending key means: present is written, absent is deleted.
        ok = entry != cache_.end() ? WriteRow(entry->first, entry->second) : DeleteRow(*it);
    }
    return ok;
}

// Replays the leftovers as one transaction. pending_ and pendingDeleteAll_ are cleared only after
// the commit, so a failed try leaves them whole for the next one.
bool Prefs::RetryPending() {
    if (!stmts_.begin.Run()) {
        lastError_ = sqlite3_errmsg(db_.get());
        return false;
    }
    if (!WritePendingRows() || !stmts_.commit.Run()) {
        // Before the rollback, whose success would replace the reason with "not an error".
        lastError_ = sqlite3_errmsg(db_.get());
        // Some errors, a full disk among them, can make SQLite roll back by itself; a ROLLBACK
        // with no transaction open would then fail.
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
    lastError_ = error;
    // One message per outage: failing_ holds back later ones until NoteWritesRecovered clears it.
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

} // namespace engine
