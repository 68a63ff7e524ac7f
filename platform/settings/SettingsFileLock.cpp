// The sidecar lock is used rather than a lock on the profile itself so that it stays
// put when an unreadable profile is renamed aside, and so that it never interferes
// with the POSIX locks SQLite takes on the database file.
#include "platform/settings/SettingsFileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

// The holder writes its pid into the lock file, only so the busy message can name it.
std::string holderOf(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return "";
    std::string pid(text, static_cast<std::size_t>(got));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : "";
}

void recordHolder(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
}

int lockExclusive(int fd) {
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

} // namespace

std::filesystem::path SettingsFileLock::lockPathFor(const std::filesystem::path& profile) {
    std::filesystem::path lock = profile;
    lock += ".lock";
    return lock;
}

SettingsFileLock::SettingsFileLock(const std::filesystem::path& profile) {
    const std::filesystem::path lockPath = lockPathFor(profile);
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw std::runtime_error("Cannot create the lock file '" + lockPath.string() +
                                 "' for the profile: " + std::strerror(errno));
    const int error = lockExclusive(fd_);
    if (error == 0) {
        recordHolder(fd_);
        return;
    }
    const std::string holder = holderOf(fd_);
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK)
        throw SettingsFileBusy("The profile '" + profile.string() + "' is in use by another running game" +
                               (holder.empty() ? "" : " (process " + holder + ")") +
                               ". Close that game first, then start again.");
    throw std::runtime_error("Cannot lock '" + lockPath.string() + "': " + std::strerror(error));
}

SettingsFileLock::~SettingsFileLock() {
    if (fd_ >= 0) ::close(fd_); // closing the descriptor drops the flock
}

SettingsFileLock::SettingsFileLock(SettingsFileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

} // namespace engine
