// Picks the first free "<file>.unreadable-<local time>[-N]" name (free for the file and
// for each companion), renames without replacing, then syncs the directory so the
// move survives a crash.
#include "platform/settings/SettingsFileSetAside.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> companionSuffixes{"-wal", "-shm", "-journal"};
constexpr int maxAttempts = 1000;

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path named = file;
    named += suffix;
    return named;
}

std::string timestamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool taken(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

bool anyTaken(const fs::path& candidate) {
    if (taken(candidate)) return true;
    for (const char* suffix : companionSuffixes)
        if (taken(withSuffix(candidate, suffix))) return true;
    return false;
}

// 0 on success, else errno (EEXIST when the target appeared meanwhile).
int renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot rename without replacing: check, then rename.
    if (taken(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void syncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

[[noreturn]] void failMove(const fs::path& from, const fs::path& to, int error) {
    throw std::runtime_error("Cannot move the unreadable profile '" + from.string() + "' to '" + to.string() +
                             "': " + std::strerror(error));
}

void moveCompanions(const fs::path& file, const fs::path& target) {
    for (const char* suffix : companionSuffixes) {
        const fs::path from = withSuffix(file, suffix);
        if (!taken(from)) continue;
        const fs::path to = withSuffix(target, suffix);
        if (const int error = renameNoReplace(from, to)) failMove(from, to, error);
    }
}

} // namespace

fs::path setProfileAside(const fs::path& file, std::chrono::system_clock::time_point now) {
    const fs::path base = withSuffix(file, ".unreadable-" + timestamp(now));
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        // Appended rather than "-" + number: GCC 12 at -O3 warns of a false overlap in the latter.
        const fs::path target =
            attempt == 1 ? base : withSuffix(base, std::string("-").append(std::to_string(attempt)));
        if (anyTaken(target)) continue;
        const int error = renameNoReplace(file, target);
        if (error == EEXIST) continue;
        if (error != 0) failMove(file, target, error);
        moveCompanions(file, target);
        syncDirectory(file.parent_path());
        return target;
    }
    failMove(file, base, EEXIST);
}

} // namespace engine
