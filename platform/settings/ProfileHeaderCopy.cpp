/*
 * Rebuilds a profile under a second name and swaps it in by renames, so that its rows stay on disk
 * at each step. The copy is committed before the original is renamed away, and only then takes the
 * free name. If a run stops between those two renames, adoptFinishedCopy() does the last one; it
 * has to be called before a new profile is created and filled under that name.
 */
#include "platform/settings/ProfileHeaderCopy.h"

#include "platform/core/PrintableText.h"

#include "platform/settings/SettingsFileSetAside.h"
#include "platform/settings/SqliteSettings.h"
#include "platform/settings/SqliteSettingsDb.h"
#include "platform/settings/SqliteSettingsSchema.h"

#include <array>
#include <cstring>
#include <fstream>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t writeVersionOffset = 18;
constexpr int highestWriteVersion = 2; // 1 rollback journal, 2 write-ahead log

fs::path copyPath(const fs::path& file) { return fs::path(file.string() + ".copy"); }

void removeWithCompanions(const fs::path& file) {
    // The companions must go too: SQLite would take a leftover journal as belonging to the new
    // database and could roll it back into it.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::error_code ignored;
        fs::remove(fs::path(file.string() + suffix), ignored);
    }
}

std::map<std::string, PrefValue> rowsOf(const fs::path& file) {
    SqliteDb db = openSqliteDb(file.string(), SQLITE_OPEN_READONLY);
    sqlite3_busy_timeout(db.get(), settingsBusyTimeoutMs);
    return readPrefs(db.get());
}

// A rollback-journal database, committed in one transaction: whole on disk once this returns.
void writeFresh(const fs::path& copy, const std::map<std::string, PrefValue>& rows) {
    removeWithCompanions(copy); // what an earlier, interrupted copy left
    SqliteDb db = openSqliteDb(copy.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Makes the commit wait until the data is synced, because the caller renames the original away
    // right afterwards.
    execSqlite(db.get(), "PRAGMA synchronous = FULL");
    createProfileSchema(db.get());
    SqliteSettings fresh(std::move(db), std::nullopt);
    fresh.commit(std::vector<std::pair<std::string, PrefValue>>(rows.begin(), rows.end()));
}

} // namespace

std::optional<int> readOnlyWriteVersion(const fs::path& file) {
    std::array<char, 100> header{};
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened or is shorter than SQLite's 100-byte header gives nothing.
    if (!in.read(header.data(), header.size())) return std::nullopt;
    // The 16 bytes include the literal's closing zero, which is part of the signature.
    if (std::memcmp(header.data(), "SQLite format 3", 16) != 0) return std::nullopt;
    // Read as unsigned: 0xC8 is 200, where a signed char would give -56 and pass as a low version.
    int version = static_cast<unsigned char>(header[writeVersionOffset]);
    if (version <= highestWriteVersion) return std::nullopt;
    return version;
}

ProfileCopied copyIntoFreshProfile(const fs::path& file, std::chrono::system_clock::time_point now) {
    const std::map<std::string, PrefValue> rows = rowsOf(file);
    const fs::path copy = copyPath(file);
    writeFresh(copy, rows);
    // Must come before the rename below, which would otherwise replace the original instead of
    // keeping it.
    ProfileCopied copied{setProfileAside(file, now, "readonly-header"), rows.size()};
    std::error_code failed;
    fs::rename(copy, file, failed);
    // At this point the profile's name is free and the finished copy still exists, so a later
    // adoptFinishedCopy() can pick it up.
    if (failed)
        throw std::runtime_error("Cannot move the copy of the profile '" + printable(copy.string()) + "' to '" +
                                 printable(file.string()) + "': " + failed.message());
    return copied;
}

bool adoptFinishedCopy(const fs::path& file) {
    std::error_code ignored;
    const fs::path copy = copyPath(file);
    // A profile with any content wins over a copy.
    const bool missingOrEmpty = !fs::exists(file, ignored) || (fs::is_regular_file(file, ignored) &&
                                                                fs::file_size(file, ignored) == 0);
    if (!missingOrEmpty || !fs::is_regular_file(copy, ignored)) return false;
    if (fs::exists(fs::path(copy.string() + "-journal"), ignored)) return false; // not finished: SQLite rolls it back
    fs::rename(copy, file, ignored);
    // The rename sets or clears the shared error code, so the earlier probes do not affect the
    // result.
    return !ignored;
}

} // namespace engine
