// Asks the system (access() sees read-only mounts and immutable files) and then the mode
// bits, for the profile, its companions, and the folders they live in. SQLite makes its
// companions beside the file a symbolic link leads to, the lock sits beside the link.
#include "platform/settings/ProfileWriteCheck.h"

#include "platform/core/PrintableText.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 4> companionSuffixes{"-wal", "-shm", "-journal", ".lock"};

std::optional<std::string> whyNotWritable(const fs::path& path, bool folder) {
    if (::access(path.c_str(), folder ? (W_OK | X_OK) : W_OK) != 0) return std::strerror(errno);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::strerror(errno);
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return "it is marked read-only";
    return std::nullopt;
}

bool present(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

[[noreturn]] void refuse(const fs::path& profile, const std::string& what, const fs::path& path,
                         const std::string& why) {
    throw SettingsFileNotWritable("The profile '" + printable(profile.string()) + "' cannot be saved: " + what + " '" +
                                  printable(path.string()) + "' is not writable (" + why +
                                  "). Nothing was played; make it writable or choose another profile, then start "
                                  "again.");
}

void checkFolder(const fs::path& profile, const fs::path& folder) {
    if (auto why = whyNotWritable(folder, true)) refuse(profile, "the folder", folder, *why);
}

void checkFile(const fs::path& profile, const fs::path& file) {
    if (!present(file)) return;
    if (auto why = whyNotWritable(file, false)) refuse(profile, "the file", file, *why);
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// SQLite would make its journal beside a device (/dev/null-journal) and then fail with a bare
// "disk I/O error", and would block on a pipe: only a plain file, or none yet, is a profile.
void checkRegularFile(const fs::path& profile) {
    struct stat status {};
    if (::stat(profile.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return;
    throw SettingsFileNotWritable("The profile '" + printable(profile.string()) + "' is " + kindOf(status.st_mode) +
                                  ", not a file a profile can be kept in. Nothing was played; choose the path of a "
                                  "file (or of none yet) for the profile, then start again.");
}

} // namespace

void checkProfileWritable(const fs::path& profile) {
    checkRegularFile(profile);
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(profile, error);
    const fs::path target = error ? profile : resolved;
    checkFolder(profile, folderOf(profile));
    if (folderOf(target) != folderOf(profile)) checkFolder(profile, folderOf(target));
    checkFile(profile, target);
    for (const char* suffix : companionSuffixes) {
        fs::path companion = *suffix == '.' ? profile : target;
        companion += suffix;
        checkFile(profile, companion);
    }
}

} // namespace engine
