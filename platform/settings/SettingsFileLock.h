// Keeps a second running game off a profile file: an exclusive flock on the sidecar
// "<profile>.lock", held for this object's lifetime and dropped by the kernel if the
// process dies.
#pragma once

#include "platform/settings/SettingsFileBusy.h"

#include <filesystem>

namespace engine {

class SettingsFileLock {
public:
    // Throws SettingsFileBusy if another game holds it, std::runtime_error if the
    // lock file cannot be created.
    explicit SettingsFileLock(const std::filesystem::path& profile);
    ~SettingsFileLock();
    SettingsFileLock(SettingsFileLock&& other) noexcept;
    SettingsFileLock& operator=(SettingsFileLock&&) = delete;
    SettingsFileLock(const SettingsFileLock&) = delete;
    SettingsFileLock& operator=(const SettingsFileLock&) = delete;

    static std::filesystem::path lockPathFor(const std::filesystem::path& profile);

private:
    int fd_ = -1;
};

} // namespace engine
