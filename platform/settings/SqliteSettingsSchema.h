// The profile file's one table: creating it, telling whether a database holds it in
// the expected shape and version, and reading its rows back as typed values.
#pragma once

#include "platform/settings/SettingsBackend.h"

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace engine {

// The file holds something other than a profile this game can read.
class UnreadableProfile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int profileSchemaVersion = 1;

enum class ProfileContents { Empty, Prefs };

// Empty: a new database with no tables yet. Throws UnreadableProfile for any other shape.
ProfileContents examineProfile(sqlite3* db);
void createProfileSchema(sqlite3* db);
// The `type` column's word for a value: "int", "float" or "string".
const char* prefTypeName(const PrefValue& value);
// Throws UnreadableProfile for a row whose value does not fit its type.
std::map<std::string, PrefValue> readPrefs(sqlite3* db);

// Why the existing file is not a readable profile, or nullopt when it is one (or is an
// empty database). Reads only, and leaves a -wal file unmerged. Errors that say
// nothing about the contents (busy, no permission, I/O) are thrown as SqliteError.
std::optional<std::string> whyUnreadable(const std::filesystem::path& file);

} // namespace engine
