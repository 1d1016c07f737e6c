/*
 * Wraps SQLite's C statement calls in an owning object and builds one-call queries on top of it.
 * The order is Prepare, then the binds, then Step, reading columns only while Step has returned
 * SQLITE_ROW, and Reset before running again. Prepare, the binds and Step hand back SQLite's own
 * result codes.
 */
#include "engine/platform/SqlStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

void SqlCloser::operator()(sqlite3* db) const noexcept {
    sqlite3_close_v2(db);
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(stmt_);
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

// Without the self check, the statement would be finalized and its dead pointer then put back. A
// moved-from object holds null, which sqlite3_finalize ignores.
SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

// An object can be prepared again, since the old statement goes first. Only the first statement in
// `sql` is compiled: the tail pointer is not asked for. The length is passed, so the view needs no
// terminating zero.
int SqlStatement::Prepare(sqlite3* db, std::string_view sql, bool persistent) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                      persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    return rc;
}

// A null pointer would bind SQL NULL, so a default-constructed view is turned into empty text.
// Parameter indexes start at 1, while column indexes start at 0.
int SqlStatement::BindText(int index, std::string_view text) {
    return sqlite3_bind_text64(stmt_, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

int SqlStatement::BindInt64(int index, long long value) {
    return sqlite3_bind_int64(stmt_, index, value);
}

int SqlStatement::BindInt(int index, int value) {
    return sqlite3_bind_int(stmt_, index, value);
}

int SqlStatement::BindDouble(int index, double value) {
    return sqlite3_bind_double(stmt_, index, value);
}

int SqlStatement::BindNull(int index) {
    return sqlite3_bind_null(stmt_, index);
}

int SqlStatement::Step() {
    return sqlite3_step(stmt_);
}

// The step's code is taken before the reset, which ends the run but keeps the bound values. A
// statement that yields a row gives false.
bool SqlStatement::Run() {
    const int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    return rc == SQLITE_DONE;
}

void SqlStatement::Reset() {
    sqlite3_reset(stmt_);
}

int SqlStatement::ColumnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

// NULL reads as 0, and a larger value keeps its low 32 bits: 4294967301 comes back as 5.
// ColumnInt64 reads it whole.
int SqlStatement::ColumnInt(int column) const {
    return sqlite3_column_int(stmt_, column);
}

long long SqlStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqlStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string SqlStatement::ColumnText(int column) const {
    // The text call comes before the byte count, because it may convert the value and so change
    // its length.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : "";
}

std::string SqlStatement::ColumnBytes(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : "";
}

int SqlExec(sqlite3* db, std::string_view sql) {
    SqlStatement stmt;
    int rc = stmt.Prepare(db, sql);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = stmt.Step()) == SQLITE_ROW) {
    }
    // SQLITE_DONE becomes SQLITE_OK, so callers compare with one success code.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

namespace {
// Runs a one-row query and hands its first column to `read`; no row leaves `out` as it was.
template <class T, class Read> int QueryFirstColumn(sqlite3* db, std::string_view sql, T& out, Read read) {
    SqlStatement stmt;
    int rc = stmt.Prepare(db, sql);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = stmt.Step();
    if (rc == SQLITE_ROW) {
        // The value is copied out before `stmt` is finalized, which would free the row.
        out = read(stmt);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}
} // namespace

int SqlQueryInt(sqlite3* db, std::string_view sql, int& out) {
    return QueryFirstColumn(db, sql, out, [](const SqlStatement& s) { return s.ColumnInt(0); });
}

int SqlQueryText(sqlite3* db, std::string_view sql, std::string& out) {
    return QueryFirstColumn(db, sql, out, [](const SqlStatement& s) { return s.ColumnText(0); });
}

} // namespace engine
