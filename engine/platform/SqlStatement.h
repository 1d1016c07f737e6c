#pragma once

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Closes with sqlite3_close_v2, so statements still alive only delay the close.
struct SqlCloser {
    void operator()(sqlite3* db) const noexcept;
};
using SqlConnection = std::unique_ptr<sqlite3, SqlCloser>;

// A prepared statement, finalized when it goes out of scope. Binds copy nothing: bound text
// must outlive the step that reads it.
class SqlStatement {
public:
    SqlStatement() = default;
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Returns the SQLite result code; on failure the statement stays empty.
    int Prepare(sqlite3* db, std::string_view sql, bool persistent = false);
    explicit operator bool() const { return stmt_ != nullptr; }

    int BindText(int index, std::string_view text);
    int BindInt(int index, int value);
    int BindInt64(int index, long long value);
    int BindDouble(int index, double value);
    int BindNull(int index);

    int Step();
    // Steps once and resets, for statements that return no rows; true when it completed.
    bool Run();
    void Reset();

    int ColumnType(int column) const;
    int ColumnInt(int column) const;
    long long ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;
    // Text or blob bytes, embedded zeros kept.
    std::string ColumnBytes(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs one statement with no bound values, stepping through any result rows.
int SqlExec(sqlite3* db, std::string_view sql);
// First column of the first row; `out` is left alone when there is no row.
int SqlQueryInt(sqlite3* db, std::string_view sql, int& out);
int SqlQueryText(sqlite3* db, std::string_view sql, std::string& out);

} // namespace engine
