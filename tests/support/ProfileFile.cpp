/*
 * Looks up one key of the profile through a read-only connection, so checking a setting can
 * neither change the file nor create it.
 */
#include "support/ProfileFile.h"

#include <sqlite3.h>

namespace testing_support {

std::string storedSetting(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT type || ':' || value FROM prefs WHERE key = ?", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // Anything but a row counts as "absent": a key that is not there and a file that cannot be
    // opened give the same answer.
    std::string found = sqlite3_step(statement) == SQLITE_ROW
                            ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                            : "absent";
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return found;
}

} // namespace testing_support
