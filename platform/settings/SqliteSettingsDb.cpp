// Opening, preparing and running SQL for the settings files, turning every failure
// into a SqliteError that carries SQLite's own message.
#include "platform/settings/SqliteSettingsDb.h"

#include "platform/core/PrintableText.h"

#include <sqlite3.h>

namespace engine {

// Wraps SQLite's C calls so that handles are owned from the moment they exist and a failing result
// code becomes an exception, whose text is copied from the connection before unwinding closes it.
SqliteError::SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

// The v2 close defers the real close while statements are still unfinalized, where sqlite3_close
// would refuse with SQLITE_BUSY.
void SqliteCloser::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }

void throwSqliteError(sqlite3* db, int code, std::string_view doing) {
    const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // The low byte is the primary code: SQLITE_IOERR_WRITE, 778, becomes 10, SQLITE_IOERR.
    throw SqliteError(code & 0xff, std::string(doing) + ": " + detail);
}

namespace {

// The system's SQLite may read every name as a URI: "file:x.sqlite" would open x.sqlite while the
// lock and the checks stand on the file named "file:x.sqlite". The same name behind "./" is read as
// a plain path by every SQLite; an absolute path never starts with "file:".
std::string plainFileName(const std::string& fileName) {
    return fileName.starts_with("file:") ? "./" + fileName : fileName;
}

} // namespace

SqliteDb openSqliteDb(const std::string& fileName, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(plainFileName(fileName).c_str(), &raw, flags & ~SQLITE_OPEN_URI, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) throwSqliteError(db.get(), rc, "Cannot open '" + printable(fileName) + "'");
    sqlite3_extended_result_codes(db.get(), 1);
    return db;
}

SqliteStatement prepareSqlite(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    // The length is passed because a string_view need not end in a null.
    const int rc =
        sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) throwSqliteError(db, rc, "Cannot prepare \"" + std::string(sql) + "\"");
    return statement;
}

void execSqlite(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throwSqliteError(db, rc, std::string("Failed \"") + sql + "\"");
}

} // namespace engine
