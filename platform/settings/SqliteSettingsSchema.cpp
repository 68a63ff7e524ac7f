// Table:  prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL),
// user_version 1. `value` has no declared type, so each value keeps the storage class
// it was bound with: INTEGER for 'int', REAL for 'float', TEXT for 'string'.
#include "platform/settings/SqliteSettingsSchema.h"

#include "platform/core/PrintableText.h"
#include "platform/settings/SqliteSettingsDb.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <sqlite3.h>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// The CHECK uses OR rather than IN (...): SQLite builds a temporary b-tree for an IN
// list on every insert, which doubled the cost of a frame's commit.
constexpr const char* createTableSql = "CREATE TABLE prefs("
                                       "key TEXT PRIMARY KEY NOT NULL, "
                                       "type TEXT NOT NULL CHECK(type = 'int' OR type = 'float' OR type = 'string'), "
                                       "value NOT NULL)";

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

const char* storageName(int storage) {
    switch (storage) {
    case SQLITE_INTEGER: return "an INTEGER";
    case SQLITE_FLOAT: return "a REAL";
    case SQLITE_TEXT: return "a TEXT";
    case SQLITE_BLOB: return "a BLOB";
    default: return "a NULL";
    }
}

std::int64_t singleInteger(sqlite3* db, const char* sql) {
    SqliteStatement statement = prepareSqlite(db, sql);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) throwSqliteError(db, rc, std::string("Failed \"") + sql + "\"");
    return sqlite3_column_int64(statement.get(), 0);
}

void checkVersion(std::int64_t version) {
    if (version > profileSchemaVersion)
        throw UnreadableProfile("it was written by a newer version of the game (format version " +
                                std::to_string(version) + ")");
    if (version != profileSchemaVersion)
        throw UnreadableProfile("it is a database of another kind (format version " + std::to_string(version) + ")");
}

struct Column {
    std::string name;
    bool primaryKey;
};

std::vector<Column> prefsColumns(sqlite3* db) {
    SqliteStatement statement = prepareSqlite(db, "PRAGMA table_info(prefs)");
    std::vector<Column> columns;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        columns.push_back({columnText(statement.get(), 1), sqlite3_column_int(statement.get(), 5) != 0});
    if (rc != SQLITE_DONE) throwSqliteError(db, rc, "Cannot read the shape of table prefs");
    return columns;
}

// The declaration with its spacing and the case of words outside quotes made uniform, so that
// only a table declared differently (another type, constraint or option) counts as different.
std::string normalizedDeclaration(std::string_view sql) {
    std::string out;
    char quote = 0;
    bool spaced = false;
    const auto separates = [](char c) { return c == '(' || c == ')' || c == ',' || c == '='; };
    for (const char c : sql) {
        if (quote) {
            out += c;
            if (c == quote) quote = 0;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            spaced = true;
            continue;
        }
        if (spaced && !out.empty() && !separates(out.back()) && !separates(c)) out += ' ';
        spaced = false;
        if (c == '\'' || c == '"' || c == '`' || c == '[') quote = c == '[' ? ']' : c;
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return out;
}

std::string tableDeclaration(sqlite3* db) {
    SqliteStatement statement =
        prepareSqlite(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs' COLLATE NOCASE");
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) return "";
    if (rc != SQLITE_ROW) throwSqliteError(db, rc, "Cannot read the declaration of table prefs");
    return columnText(statement.get(), 0);
}

void checkDeclaration(const std::string& declared) {
    if (normalizedDeclaration(declared) == normalizedDeclaration(createTableSql)) return;
    constexpr std::size_t shown = 200;
    throw UnreadableProfile("its prefs table is declared as \"" +
                            (declared.size() <= shown ? declared : declared.substr(0, shown) + "...") +
                            "\", not as this game declares it");
}

void checkShape(const std::vector<Column>& columns) {
    if (columns.empty()) throw UnreadableProfile("it has no prefs table");
    const bool expected = columns.size() == 3 && columns[0].name == "key" && columns[0].primaryKey &&
                          columns[1].name == "type" && !columns[1].primaryKey && columns[2].name == "value" &&
                          !columns[2].primaryKey;
    if (expected) return;
    std::string found;
    for (const Column& column : columns) found += (found.empty() ? "" : ", ") + column.name;
    throw UnreadableProfile("its prefs table has columns (" + found + "), not (key, type, value)");
}

// Anything in the schema beside the prefs table and its key index (a trigger, a view, another
// table or index) could change what a save writes: a trigger could undo it, so a file that holds
// one is no profile of this game's.
void checkNothingElse(sqlite3* db) {
    SqliteStatement statement =
        prepareSqlite(db, "SELECT type, name FROM sqlite_master WHERE NOT ((type = 'table' AND name = 'prefs' COLLATE "
                          "NOCASE) OR (type = 'index' AND name = 'sqlite_autoindex_prefs_1' COLLATE NOCASE)) LIMIT 1");
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) return;
    if (rc != SQLITE_ROW) throwSqliteError(db, rc, "Cannot read the schema of the profile");
    const std::string type = columnText(statement.get(), 0);
    const std::string article = type == "index" ? "an " : "a ";
    throw UnreadableProfile("it holds " + article + printable(type) + " '" + printable(columnText(statement.get(), 1)) +
                            "' beside the prefs table, which this game does not make");
}

[[noreturn]] void badRow(const std::string& key, const std::string& why) {
    throw UnreadableProfile("the setting '" + key + "' " + why);
}

PrefValue intValue(sqlite3_stmt* row, const std::string& key) {
    const std::int64_t value = sqlite3_column_int64(row, 2);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        badRow(key, "holds " + std::to_string(value) + ", outside the range of an int");
    return static_cast<std::int32_t>(value);
}

// Another tool may well write a whole number into a float setting; it is accepted.
PrefValue floatValue(sqlite3_stmt* row, const std::string& key) {
    const double value = sqlite3_column_double(row, 2);
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        badRow(key, "holds " + printableNumber(value) + ", outside the range of a float");
    return static_cast<float>(value);
}

PrefValue rowValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) badRow(columnText(row, 0), "has a key that is not TEXT");
    const std::string key = columnText(row, 0);
    const std::string type = columnText(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int" && storage == SQLITE_INTEGER) return intValue(row, key);
    if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) return floatValue(row, key);
    if (type == "string" && storage == SQLITE_TEXT) return columnText(row, 2);
    badRow(key, "has type '" + type + "' but holds " + storageName(storage) + " value");
}

bool unsupportedFormat(const SqliteError& error) {
    return error.code() == SQLITE_ERROR && std::string_view(error.what()).ends_with("unsupported file format");
}

// The file's contents are damaged or not a database at all. A header SQLite cannot read (a schema
// format it does not know) is told only by the message of a plain error.
bool saysUnreadable(const SqliteError& error) {
    return error.code() == SQLITE_NOTADB || error.code() == SQLITE_CORRUPT || unsupportedFormat(error);
}

// The full check: a quick one does not compare the key index with the table, and a save through a
// stale index lands on another key's row.
void checkIntegrity(sqlite3* db) {
    SqliteStatement statement = prepareSqlite(db, "PRAGMA integrity_check");
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) throwSqliteError(db, rc, "Cannot check the profile");
    const std::string verdict = columnText(statement.get(), 0);
    if (verdict != "ok") throw UnreadableProfile("it is damaged (" + verdict + ")");
}

} // namespace

ProfileContents examineProfile(sqlite3* db) {
    const std::int64_t version = singleInteger(db, "PRAGMA user_version");
    const std::int64_t tables = singleInteger(db, "SELECT count(*) FROM sqlite_master");
    if (version == 0 && tables == 0) return ProfileContents::Empty;
    checkVersion(version);
    checkShape(prefsColumns(db));
    checkDeclaration(tableDeclaration(db));
    checkNothingElse(db);
    return ProfileContents::Prefs;
}

const char* prefTypeName(const PrefValue& value) {
    if (std::holds_alternative<std::int32_t>(value)) return "int";
    if (std::holds_alternative<float>(value)) return "float";
    return "string";
}

void createProfileSchema(sqlite3* db) {
    execSqlite(db, "BEGIN IMMEDIATE");
    try {
        execSqlite(db, createTableSql);
        execSqlite(db, ("PRAGMA user_version = " + std::to_string(profileSchemaVersion)).c_str());
        execSqlite(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::map<std::string, PrefValue> readPrefs(sqlite3* db) {
    SqliteStatement statement = prepareSqlite(db, "SELECT key, type, value FROM prefs");
    std::map<std::string, PrefValue> prefs;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        prefs.insert_or_assign(columnText(statement.get(), 0), rowValue(statement.get()));
    if (rc != SQLITE_DONE) throwSqliteError(db, rc, "Cannot read the settings");
    return prefs;
}

namespace {

// Reading a database in WAL mode makes its -wal and -shm files when they are missing. A file about to
// be set aside must not gain them (they would follow it, or be left behind without it): those the
// check made are removed once it is done, a -wal only while it holds nothing.
class CompanionsOfTheCheck {
public:
    explicit CompanionsOfTheCheck(const std::filesystem::path& file) : wal_(file), shm_(file) {
        wal_ += "-wal";
        shm_ += "-shm";
        walBefore_ = present(wal_);
        shmBefore_ = present(shm_);
    }
    CompanionsOfTheCheck(const CompanionsOfTheCheck&) = delete;
    CompanionsOfTheCheck& operator=(const CompanionsOfTheCheck&) = delete;
    ~CompanionsOfTheCheck() {
        std::error_code ignored;
        if (!walBefore_ && std::filesystem::is_regular_file(wal_, ignored) &&
            std::filesystem::file_size(wal_, ignored) == 0)
            std::filesystem::remove(wal_, ignored);
        if (!shmBefore_) std::filesystem::remove(shm_, ignored); // an index SQLite rebuilds from the log
    }

private:
    static bool present(const std::filesystem::path& path) {
        std::error_code ignored;
        return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
    }

    std::filesystem::path wal_;
    std::filesystem::path shm_;
    bool walBefore_ = false;
    bool shmBefore_ = false;
};

// SQLite's smallest page: no database it wrote is shorter. A file of one byte would otherwise be
// read as empty (SQLite's own file layer counts one byte as none) and started over without a word.
constexpr std::uintmax_t smallestDatabaseBytes = 512;

std::optional<std::string> tooShort(const std::filesystem::path& file) {
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(file, failed);
    if (failed || size == 0 || size >= smallestDatabaseBytes) return std::nullopt;
    return "it is not an SQLite database or is damaged (" + std::to_string(size) +
           (size == 1 ? " byte" : " bytes") + " long, shorter than any database)";
}

} // namespace

std::optional<std::string> whyUnreadable(const std::filesystem::path& file) {
    if (auto reason = tooShort(file)) return reason;
    CompanionsOfTheCheck companions(file); // outlives the connection: it tidies once that is closed
    try {
        SqliteDb db = openSqliteDb(file.string(), SQLITE_OPEN_READWRITE);
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db.get(), settingsBusyTimeoutMs);
        checkIntegrity(db.get());
        if (examineProfile(db.get()) == ProfileContents::Prefs) readPrefs(db.get());
        return std::nullopt;
    } catch (const UnreadableProfile& unreadable) {
        return unreadable.what();
    } catch (const SqliteError& error) {
        if (saysUnreadable(error))
            return std::string("it is not an SQLite database or is damaged (") +
                   (unsupportedFormat(error) ? "unsupported file format" : sqlite3_errstr(error.code())) + ")";
        throw;
    }
}

} // namespace engine
