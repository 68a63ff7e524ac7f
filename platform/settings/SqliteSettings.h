// The settings backend that keeps the player's profile in an SQLite file: WAL journal
// with synchronous=FULL, one BEGIN IMMEDIATE ... COMMIT per frame, keys and values
// always bound as parameters. The file's format is described in docs/profile-file.md.
#pragma once

#include "platform/settings/ProfileWriteCheck.h"
#include "platform/settings/SettingsBackend.h"
#include "platform/settings/SettingsFileBusy.h"
#include "platform/settings/SettingsFileLock.h"
#include "platform/settings/SqliteSettingsDb.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

namespace engine {

class SqliteSettings final : public SettingsBackend {
public:
    // `db` already holds the prefs table; `lock` (absent for ":memory:") is kept until
    // the connection is closed.
    SqliteSettings(SqliteDb db, std::optional<SettingsFileLock> lock);
    ~SqliteSettings() override;

    std::map<std::string, PrefValue> loadAll() override;
    // On failure rolls back and throws std::runtime_error with SQLite's message.
    void commit(const std::vector<std::pair<std::string, PrefValue>>& changes) override;

private:
    bool updateInPlace(const std::vector<std::pair<std::string, PrefValue>>& changes, std::size_t first,
                       std::size_t count);
    void write(const std::string& key, const PrefValue& value);
    void bindValue(sqlite3_stmt* statement, int firstParameter, const std::string& key, const PrefValue& value);
    void bind(sqlite3_stmt* statement, int rc, const std::string& key);
    void run(sqlite3_stmt* statement, std::string_view doing, std::string_view key = {});
    void rollback() noexcept;

    std::optional<SettingsFileLock> lock_; // first member, so it is released last
    SqliteDb db_;
    SqliteStatement begin_;
    SqliteStatement update_; // a key the file holds already: its row is changed in place
    SqliteStatement upsert_;
    // Up to this many keys of a frame that the file holds already change their rows in one statement.
    static constexpr std::size_t keysPerUpdate = 20;
    std::array<SqliteStatement, keysPerUpdate + 1> updateMany_; // by the number of keys, made at first use
    SqliteStatement commit_;
    SqliteStatement rollback_;
};

// Opens (creating if needed) the profile file; ":memory:" gives an in-memory database.
// Throws SettingsFileBusy when another running game holds the file, and
// SettingsFileNotWritable when the file, a companion or its folder is read-only. A file that is not
// a readable profile is renamed aside (see setProfileAside), a message saying so goes
// to `messages`, and a fresh profile starts at `path`. Other failures throw
// std::runtime_error and leave the file as it was.
std::unique_ptr<SettingsBackend> openSqliteSettings(const std::filesystem::path& path, std::ostream& messages);

} // namespace engine
