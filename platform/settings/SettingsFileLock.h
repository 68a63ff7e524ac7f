// Keeps a second running game off a profile file: exclusive flocks on the sidecar
// "<profile>.lock" and on the profile file itself, held for this object's lifetime and
// dropped by the kernel if the process dies. The lock on the file itself is what stops a
// game that reaches the same file through a symbolic or hard link.
#pragma once

#include "platform/settings/SettingsFileBusy.h"

#include <filesystem>

namespace engine {

class SettingsFileLock {
public:
    // Creates the profile file (empty) when it does not exist yet. Throws SettingsFileBusy if
    // another game holds it, std::runtime_error if the lock file cannot be made or is a link.
    explicit SettingsFileLock(const std::filesystem::path& profile);
    ~SettingsFileLock();
    SettingsFileLock(SettingsFileLock&& other) noexcept;
    SettingsFileLock& operator=(SettingsFileLock&&) = delete;
    SettingsFileLock(const SettingsFileLock&) = delete;
    SettingsFileLock& operator=(const SettingsFileLock&) = delete;

    // After the file was set aside: locks the new file at the profile's place. Must run while
    // no SQLite connection is open on the old one (closing a descriptor drops a process's
    // POSIX locks on that file, SQLite's included).
    void relockFile();

    static std::filesystem::path lockPathFor(const std::filesystem::path& profile);

private:
    std::filesystem::path profile_;
    int sidecarFd_ = -1;
    int fileFd_ = -1;
};

} // namespace engine
