// Refuses, before any play, a profile that could be read but never saved: something other than a
// plain file (a device, a pipe, a folder), a read-only file or SQLite companion, or a folder in which
// the companions and the lock cannot be made.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace engine {

class SettingsFileNotWritable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws SettingsFileNotWritable naming the file or folder and why. A file or folder with
// no write permission bit at all counts as read-only even for a user the system would let
// write it anyway (the superuser): whoever made it read-only meant it.
void checkProfileWritable(const std::filesystem::path& profile);

} // namespace engine
