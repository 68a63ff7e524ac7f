// Moves an unreadable profile out of the way without losing a byte of it: the file and its
// SQLite companions are given the name "<file>.unreadable-YYYYMMDD-HHMMSS[-N]", and a
// companion left without its database is kept under such a name too, never deleted.
#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

namespace engine {

// Returns the new name of the main file, "<file>.<why>-YYYYMMDD-HHMMSS[-N]". Never replaces an
// existing file; throws std::runtime_error if the file cannot be moved.
std::filesystem::path setProfileAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now,
                                      std::string_view why = "unreadable");

// A -wal or -journal beside a missing or empty database is left by a start that was
// interrupted while setting the file aside; SQLite would delete it on opening. Moves such
// companions aside (the database stays) and returns the name they now share, or an empty
// path when there were none.
std::filesystem::path setOrphanedCompanionsAside(const std::filesystem::path& file,
                                                 std::chrono::system_clock::time_point now);

} // namespace engine
