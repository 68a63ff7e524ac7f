// Picks the first free "<file>.unreadable-<local time>[-N]" name (free for the file and for
// each companion). Every file first gets its new name as a second hard link, the directory is
// synced, and only then are the old names removed, the database's first: a process killed at
// any moment leaves every file under its new name, and at worst a companion also under its
// old one, which the next start sets aside again. Where hard links are not supported the files
// are renamed, the database first.
#include "platform/settings/SettingsFileSetAside.h"

#include "platform/core/PrintableText.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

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
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

bool anyTaken(const fs::path& candidate) {
    if (taken(candidate)) return true;
    for (const char* suffix : companionSuffixes)
        if (taken(withSuffix(candidate, suffix))) return true;
    return false;
}

// 0 on success, else errno (EEXIST when the target appeared meanwhile).
int renameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // The file system cannot rename without replacing: check, then rename.
    if (taken(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int linkNoReplace(const fs::path& from, const fs::path& to) {
    return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0 ? 0 : errno;
}

bool linksUnsupported(int error) { return error == EPERM || error == EOPNOTSUPP || error == EMLINK; }

void syncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

[[noreturn]] void failMove(const fs::path& from, const fs::path& to, int error) {
    throw std::runtime_error("Cannot move the unreadable profile '" + printable(from.string()) + "' to '" +
                             printable(to.string()) + "': " + std::strerror(error));
}

struct Move {
    fs::path from;
    fs::path to;
};

// The database first (when it goes too), then each companion present.
std::vector<Move> movesFor(const fs::path& file, const fs::path& target, bool withDatabase) {
    std::vector<Move> moves;
    if (withDatabase) moves.push_back({file, target});
    for (const char* suffix : companionSuffixes)
        if (taken(withSuffix(file, suffix))) moves.push_back({withSuffix(file, suffix), withSuffix(target, suffix)});
    return moves;
}

// 0 when done; EEXIST when the first target was taken meanwhile (nothing was changed).
int carryOut(const std::vector<Move>& moves, const fs::path& directory) {
    bool linked = true;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int error = linkNoReplace(moves[i].from, moves[i].to);
        if (error == 0) continue;
        if (i == 0 && error == EEXIST) return EEXIST;
        if (i == 0 && linksUnsupported(error)) {
            linked = false;
            break;
        }
        failMove(moves[i].from, moves[i].to, error);
    }
    if (linked) {
        syncDirectory(directory);
        for (const Move& move : moves)
            if (::unlink(move.from.c_str()) != 0 && errno != ENOENT) failMove(move.from, move.to, errno);
    } else {
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const int error = renameNoReplace(moves[i].from, moves[i].to);
            if (i == 0 && error == EEXIST) return EEXIST;
            if (error != 0) failMove(moves[i].from, moves[i].to, error);
        }
    }
    syncDirectory(directory);
    return 0;
}

fs::path setAside(const fs::path& file, std::chrono::system_clock::time_point now, bool withDatabase,
                  std::string_view why = "unreadable") {
    const fs::path base = withSuffix(file, "." + std::string(why) + "-" + timestamp(now));
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        // Appended rather than "-" + number: GCC 12 at -O3 warns of a false overlap in the latter.
        const fs::path target =
            attempt == 1 ? base : withSuffix(base, std::string("-").append(std::to_string(attempt)));
        if (anyTaken(target)) continue;
        const std::vector<Move> moves = movesFor(file, target, withDatabase);
        if (moves.empty()) return {};
        if (carryOut(moves, file.parent_path()) == EEXIST) continue;
        return target;
    }
    failMove(file, base, EEXIST);
}

bool holdsFrames(const fs::path& log) {
    struct stat status {};
    return ::lstat(log.c_str(), &status) != 0 ? errno != ENOENT : !S_ISREG(status.st_mode) || status.st_size > 0;
}

bool missingOrEmpty(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return errno == ENOENT;
    return S_ISREG(status.st_mode) && status.st_size == 0;
}

} // namespace

fs::path setProfileAside(const fs::path& file, std::chrono::system_clock::time_point now, std::string_view why) {
    return setAside(file, now, true, why);
}

// Only a log with frames in it can hold what the player had: a rollback journal holds the pages
// before an unfinished transaction (a start killed while it made the file leaves one), and an empty
// log holds nothing at all. Those are left to SQLite, which drops them.
fs::path setOrphanedCompanionsAside(const fs::path& file, std::chrono::system_clock::time_point now) {
    if (!missingOrEmpty(file)) return {};
    if (!holdsFrames(withSuffix(file, "-wal"))) return {};
    return setAside(file, now, false);
}

} // namespace engine
