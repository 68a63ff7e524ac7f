// Owning handles over the SQLite C API for the settings files: a connection, a prepared
// statement, and an error type that keeps SQLite's result code and message.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// How long a settings connection waits for a lock that a tool (e.g. the sqlite3 shell)
// holds on the file; short, since commits run at the end of a frame.
inline constexpr int settingsBusyTimeoutMs = 250;

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message);
    int code() const noexcept { return code_; } // primary result code, e.g. SQLITE_NOTADB

private:
    int code_;
};

struct SqliteCloser {
    void operator()(sqlite3* db) const noexcept;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// `flags` are SQLITE_OPEN_* flags; a name is never read as a URI, whatever SQLite was built with.
SqliteDb openSqliteDb(const std::string& fileName, int flags);
SqliteStatement prepareSqlite(sqlite3* db, std::string_view sql);
void execSqlite(sqlite3* db, const char* sql);
[[noreturn]] void throwSqliteError(sqlite3* db, int code, std::string_view doing);

} // namespace engine
