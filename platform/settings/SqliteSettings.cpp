// Opening a profile (lock first, then set an unreadable file aside, then WAL setup and
// schema) and writing each frame's changes as one transaction.
#include "platform/settings/SqliteSettings.h"

#include "platform/core/PrintableText.h"

#include "platform/settings/ProfileHeaderCopy.h"
#include "platform/settings/ProfileWriteCheck.h"
#include "platform/settings/SettingsFileSetAside.h"
#include "platform/settings/SqliteSettingsSchema.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* updateSql = "UPDATE prefs SET type = ?2, value = ?3 WHERE key = ?1";
constexpr const char* upsertSql = "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                  "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

std::string updateManySql(std::size_t keys) {
    std::string sql = "UPDATE prefs SET type = v.column2, value = v.column3 FROM (VALUES ";
    for (std::size_t i = 0; i < keys; ++i) sql += i ? ", (?, ?, ?)" : "(?, ?, ?)";
    return sql + ") AS v WHERE prefs.key = v.column1";
}

bool isMemory(const fs::path& path) { return path.native() == ":memory:"; }

std::string shortKey(std::string_view key) {
    constexpr std::size_t shown = 64;
    return key.size() <= shown ? std::string(key) : std::string(key.substr(0, shown)) + "...";
}

bool refusesTheRowOnly(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CONSTRAINT || primary == SQLITE_TOOBIG || primary == SQLITE_MISMATCH ||
           primary == SQLITE_RANGE;
}

// SQLite's message, with the operating system's reason for an I/O failure ("disk I/O error
// (File too large)"): `osError` is errno as the failing step left it, since SQLite does not
// always keep the reason of a failed write.
std::string failureText(sqlite3* db, int rc, int osError) {
    std::string text = sqlite3_errmsg(db);
    const int primary = rc & 0xff;
    if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN && primary != SQLITE_FULL) return text;
    const int error = sqlite3_system_errno(db) != 0 ? sqlite3_system_errno(db) : osError;
    if (error != 0) text += std::string(" (") + std::strerror(error) + ")";
    return text;
}

std::string pragmaText(sqlite3* db, const char* sql) {
    SqliteStatement statement = prepareSqlite(db, sql);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) throwSqliteError(db, rc, std::string("Failed \"") + sql + "\"");
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return text ? text : "";
}

// synchronous=FULL: every commit is fsynced to the WAL before COMMIT returns.
void configure(sqlite3* db, bool inMemory) {
    sqlite3_busy_timeout(db, settingsBusyTimeoutMs);
    const std::string mode = pragmaText(db, "PRAGMA journal_mode = WAL");
    if (mode != (inMemory ? "memory" : "wal"))
        throw std::runtime_error("The profile cannot use a write-ahead log (journal mode stays '" + mode + "')");
    execSqlite(db, "PRAGMA synchronous = FULL");
    // Statement journals in memory: with this SQLite build's file default, every upsert
    // set up and tore down a page cache for one, which made a frame's commit several
    // times slower. They only live for one statement, so durability is unaffected.
    execSqlite(db, "PRAGMA temp_store = MEMORY");
    // The log is folded back into the file every 100 pages, so that it soon stops growing and a
    // commit overwrites a log of a settled size: a sync that also has to record a longer file costs
    // half as much again, and a session's commits would otherwise all be such.
    execSqlite(db, "PRAGMA wal_autocheckpoint = 100");
}

SqliteDb openProfileDb(const fs::path& path) {
    const bool inMemory = isMemory(path);
    SqliteDb db = openSqliteDb(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    configure(db.get(), inMemory);
    if (examineProfile(db.get()) == ProfileContents::Empty) createProfileSchema(db.get());
    return db;
}

// Returns whether the file was moved, so that the new one at its place must be locked.
bool setAsideIfUnreadable(const fs::path& path, std::ostream& messages) {
    std::error_code ignored;
    if (!fs::exists(path, ignored)) return false;
    const std::optional<std::string> reason = whyUnreadable(path);
    if (!reason) return false;
    const fs::path kept = setProfileAside(path, std::chrono::system_clock::now());
    messages << "The profile '" << printable(path.string()) << "' could not be read: " << *reason
             << ". It was kept unchanged as '" << printable(kept.string()) << "' and a new profile was started.\n";
    return true;
}

// Returns whether the file was replaced, so that the new one at its place must be locked.
bool copyIfHeaderReadOnly(const fs::path& path, std::ostream& messages) {
    const std::optional<int> version = readOnlyWriteVersion(path);
    if (!version) return false;
    const ProfileCopied copied = copyIntoFreshProfile(path, std::chrono::system_clock::now());
    messages << "The profile '" << printable(path.string())
             << "' has a header that made SQLite open it for reading only (write "
             << "version " << *version << " at byte 18, where SQLite writes 1 or 2), though the file is sound. Its "
             << copied.settings << " settings were copied into a new profile at its place, and the file was kept "
             << "unchanged as '" << printable(copied.kept.string()) << "'.\n";
    return true;
}

void setOrphansAside(const fs::path& path, std::ostream& messages) {
    const fs::path kept = setOrphanedCompanionsAside(path, std::chrono::system_clock::now());
    if (kept.empty()) return;
    messages << "Beside the profile '" << printable(path.string())
             << "' lay a journal without its database (a start was interrupted while setting a file aside). It was "
                "kept unchanged under the name '"
             << printable(kept.string()) << "' with its -wal or -journal ending.\n";
}

} // namespace

SqliteSettings::SqliteSettings(SqliteDb db, std::optional<SettingsFileLock> lock)
    : lock_(std::move(lock)), db_(std::move(db)), begin_(prepareSqlite(db_.get(), "BEGIN IMMEDIATE")),
      update_(prepareSqlite(db_.get(), updateSql)), upsert_(prepareSqlite(db_.get(), upsertSql)), commit_(prepareSqlite(db_.get(), "COMMIT")),
      rollback_(prepareSqlite(db_.get(), "ROLLBACK")) {}

SqliteSettings::~SqliteSettings() = default;

std::map<std::string, PrefValue> SqliteSettings::loadAll() { return readPrefs(db_.get()); }

void SqliteSettings::commit(const std::vector<std::pair<std::string, PrefValue>>& changes) {
    if (changes.empty()) return;
    run(begin_.get(), "Cannot start saving the settings");
    try {
        for (std::size_t first = 0; first < changes.size(); first += keysPerUpdate) {
            const std::size_t count = std::min(keysPerUpdate, changes.size() - first);
            if (count > 1 && updateInPlace(changes, first, count)) continue;
            for (std::size_t i = first; i < first + count; ++i) write(changes[i].first, changes[i].second);
        }
        run(commit_.get(), "Cannot save the settings");
    } catch (...) {
        rollback();
        throw;
    }
}

// Keys the file holds already, changed in one statement rather than one each. False when a key
// had no row (or the file refused one): then each key of the chunk is written on its own, which
// inserts the new ones and names a refused one.
bool SqliteSettings::updateInPlace(const std::vector<std::pair<std::string, PrefValue>>& changes, std::size_t first,
                                   std::size_t count) {
    SqliteStatement& statement = updateMany_[count];
    if (!statement) statement = prepareSqlite(db_.get(), updateManySql(count).c_str());
    for (std::size_t i = 0; i < count; ++i)
        bindValue(statement.get(), int(3 * i + 1), changes[first + i].first, changes[first + i].second);
    errno = 0;
    const int rc = sqlite3_step(statement.get());
    const int osError = errno;
    const bool failed = rc != SQLITE_DONE && !refusesTheRowOnly(rc);
    std::string message = failed ? "Cannot save the settings: " + failureText(db_.get(), rc, osError) : "";
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    if (failed) throw SqliteError(rc & 0xff, message);
    return rc == SQLITE_DONE && sqlite3_changes(db_.get()) == int(count);
}

// Most of a frame's keys are in the file already: an update changes their row without the insert's
// attempt and its conflict; a key that changed no row is then inserted.
void SqliteSettings::write(const std::string& key, const PrefValue& value) {
    for (sqlite3_stmt* statement : {update_.get(), upsert_.get()}) {
        bindValue(statement, 1, key, value);
        run(statement, "Cannot save the setting", key);
        if (sqlite3_changes(db_.get()) > 0) return;
    }
}

// The key, its type's name and its value, as the parameters from `firstParameter` on.
void SqliteSettings::bindValue(sqlite3_stmt* statement, int firstParameter, const std::string& key,
                               const PrefValue& value) {
    const int at = firstParameter;
    bind(statement, sqlite3_bind_text64(statement, at, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8), key);
    bind(statement, sqlite3_bind_text(statement, at + 1, prefTypeName(value), -1, SQLITE_STATIC), key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) bind(statement, sqlite3_bind_int(statement, at + 2, *i), key);
    else if (const auto* f = std::get_if<float>(&value))
        bind(statement, sqlite3_bind_double(statement, at + 2, static_cast<double>(*f)), key);
    else {
        const auto& text = std::get<std::string>(value);
        bind(statement, sqlite3_bind_text64(statement, at + 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8),
             key);
    }
}

void SqliteSettings::bind(sqlite3_stmt* statement, int rc, const std::string& key) {
    if (rc == SQLITE_OK) return;
    sqlite3_clear_bindings(statement);
    throw SettingsKeyRefused(key, "Cannot save the setting '" + shortKey(key) + "': " + sqlite3_errstr(rc));
}

// Steps a statement that returns no rows, then resets it so it can run again. A failure
// that lies in the key's own row (a constraint, a value too big) refuses that key only.
void SqliteSettings::run(sqlite3_stmt* statement, std::string_view doing, std::string_view key) {
    errno = 0;
    const int rc = sqlite3_step(statement);
    const int osError = errno;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return;
    }
    std::string message(doing);
    const bool keyStatement = statement == update_.get() || statement == upsert_.get();
    if (keyStatement) message += " '" + shortKey(key) + "'";
    message += ": " + failureText(db_.get(), rc, osError);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (keyStatement && refusesTheRowOnly(rc)) throw SettingsKeyRefused(std::string(key), message);
    throw SqliteError(rc & 0xff, message);
}

void SqliteSettings::rollback() noexcept {
    if (sqlite3_get_autocommit(db_.get())) return; // SQLite already rolled back
    sqlite3_step(rollback_.get());
    sqlite3_reset(rollback_.get());
}

std::unique_ptr<SettingsBackend> openSqliteSettings(const std::filesystem::path& path, std::ostream& messages) {
    if (isMemory(path)) return std::make_unique<SqliteSettings>(openProfileDb(path), std::nullopt);
    checkProfileWritable(path);
    SettingsFileLock lock(path); // before anything looks at, or moves, the file
    if (adoptFinishedCopy(path)) {
        messages << "The profile '" << printable(path.string())
                 << "' was taken from the copy a start that was stopped had "
                 << "finished.\n";
        lock.relockFile();
    }
    setOrphansAside(path, messages);
    if (setAsideIfUnreadable(path, messages)) lock.relockFile();
    if (copyIfHeaderReadOnly(path, messages)) lock.relockFile();
    SqliteDb db = openProfileDb(path);
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        throw SettingsFileNotWritable("The profile '" + printable(path.string()) +
                                      "' cannot be saved: SQLite could open it for reading only. Nothing was played; "
                                      "make it writable or choose another profile, then start again.");
    return std::make_unique<SqliteSettings>(std::move(db), std::move(lock));
}

} // namespace engine
