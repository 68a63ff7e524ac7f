// Moves an unreadable profile out of the way without losing a byte of it: the file
// and its SQLite companions are renamed to "<file>.unreadable-YYYYMMDD-HHMMSS[-N]".
#pragma once

#include <chrono>
#include <filesystem>

namespace engine {

// Returns the new name of the main file. Never replaces an existing file; throws
// std::runtime_error if the file cannot be renamed.
std::filesystem::path setProfileAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

} // namespace engine
