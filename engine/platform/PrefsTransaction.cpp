// Transactions: grouped writes, their undo log and the nesting savepoints.
#include "engine/platform/Prefs.h"

#include <sqlite3.h>

namespace engine {

// Keeps only the first failure of a group. The message is fetched at once because the next SQLite
// call on this connection would replace it.
void Prefs::GroupStep(bool ok) {
    if (!ok && !groupFailed_) {
        groupFailed_ = true;
        groupError_ = sqlite3_errmsg(db_.get());
    }
}

// Each level pushes the current size of undo_ as its mark; the outermost opens the transaction,
// inner ones a savepoint. After a failure no savepoint is made, but the mark is still pushed so
// that every begin pairs with one commit or rollback.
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
        // Only the mark goes. The undo entries stay, so rolling back the outer group also reverts
        // this one.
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
        // Autocommit is on when no transaction is open, either because BEGIN failed or because
        // SQLite already rolled back by itself.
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

// Undoes the entries above this level's mark. With marks {0, 3} and five entries, the inner
// rollback restores entries 4 and 3 and leaves 0 to 2 for the outer group. A group must be open,
// since the last mark is read unchecked.
void Prefs::RollbackGroup() {
    const std::size_t mark = groupMarks_.back();
    groupMarks_.pop_back();
    bool undone = true;
    if (groupMarks_.empty()) {
        undone = sqlite3_get_autocommit(db_.get()) || stmts_.rollback.Run();
    } else if (!groupFailed_) {
        // ROLLBACK TO leaves the savepoint on SQLite's stack, so it has to be released as well.
        undone = stmts_.rollbackTo.Run() && stmts_.release.Run();
        GroupStep(undone);
    }
    // Newest first, so a key changed twice ends with its oldest value.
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

// Moves the saved values out, so an entry can be restored only once. An entry without a previous
// value means the key was absent, and it is erased.
void Prefs::Restore(Undo& undo) {
    if (undo.all) {
        cache_ = std::move(*undo.all);
    } else if (undo.before) {
        cache_.insert_or_assign(undo.key, std::move(*undo.before));
    } else if (const auto it = cache_.find(undo.key); it != cache_.end()) {
        cache_.erase(it);
    }
}

PrefsTransaction::PrefsTransaction(Prefs& prefs) : prefs_(prefs), uncaught_(std::uncaught_exceptions()) {
    prefs_.BeginGroup();
}

PrefsTransaction::~PrefsTransaction() {
    if (!open_) {
        return;
    }
    // Compared with the count at construction, not with zero: a transaction created while another
    // exception unwinds sees 1 against 1 and still commits.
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
    // Cleared first, so the destructor doesn't end the group a second time.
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
