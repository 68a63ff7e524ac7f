// The sidecar lock stays put while an unreadable profile is renamed aside and holds the
// holder's pid for the busy message; the lock on the file's own descriptor is what tells one
// file from another whatever path led to it. flock never mixes with the POSIX locks SQLite
// takes on the database file.
#include "platform/settings/SettingsFileLock.h"

#include "platform/core/PrintableText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr int relockAttempts = 10;

// The holder writes its pid into the lock file, only so the busy message can name it.
std::string holderOf(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return "";
    std::string pid(text, static_cast<std::size_t>(got));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : "";
}

// The process holding a flock on this file, as the kernel lists it; "" when not found.
std::string flockHolderOf(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return "";
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        if (line.find("->") != std::string::npos || line.find("FLOCK") == std::string::npos) continue;
        int pid = 0;
        unsigned major = 0, minor = 0;
        unsigned long inode = 0;
        if (std::sscanf(line.c_str(), "%*s %*s %*s %*s %d %x:%x:%lu", &pid, &major, &minor, &inode) != 4) continue;
        if (major == major(status.st_dev) && minor == minor(status.st_dev) && inode == status.st_ino)
            return std::to_string(pid);
    }
    return "";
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

[[noreturn]] void busy(const std::filesystem::path& profile, const std::string& holder) {
    throw SettingsFileBusy::of(printable(profile.string()), holder);
}

// Never follows a link at the lock file's place, and never writes into a file that has
// other names (a hard link): either would let the pid overwrite some other file.
int openSidecar(const std::filesystem::path& lockPath) {
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ELOOP)
        throw std::runtime_error("The lock file '" + printable(lockPath.string()) +
                                 "' is a symbolic link, which the game does not follow. Remove it, then start again.");
    if (fd < 0)
        throw std::runtime_error("Cannot create the lock file '" + printable(lockPath.string()) +
                                 "' for the profile: " + std::strerror(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1) {
        ::close(fd);
        throw std::runtime_error("The lock file '" + printable(lockPath.string()) +
                                 "' is not a plain file of its own (a link or a special file). Remove it, then start "
                                 "again.");
    }
    return fd;
}

bool sameFile(int fd, const std::filesystem::path& path) {
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

std::filesystem::path SettingsFileLock::lockPathFor(const std::filesystem::path& profile) {
    std::filesystem::path lock = profile;
    lock += ".lock";
    return lock;
}

SettingsFileLock::SettingsFileLock(const std::filesystem::path& profile) : profile_(profile) {
    sidecarFd_ = openSidecar(lockPathFor(profile));
    const int error = lockExclusive(sidecarFd_);
    if (error != 0) {
        const std::string holder = holderOf(sidecarFd_);
        ::close(sidecarFd_);
        sidecarFd_ = -1;
        if (error == EWOULDBLOCK) busy(profile, holder);
        throw std::runtime_error("Cannot lock '" + printable(lockPathFor(profile).string()) +
                                 "': " + std::strerror(error));
    }
    try {
        relockFile();
    } catch (...) {
        ::close(sidecarFd_);
        throw;
    }
    recordHolder(sidecarFd_);
}

// The file is opened, locked, then checked to be still the one at the path: another game may
// have moved it aside in between, and then the new file is the one to lock.
void SettingsFileLock::relockFile() {
    if (fileFd_ >= 0) ::close(fileFd_);
    fileFd_ = -1;
    for (int attempt = 0; attempt < relockAttempts; ++attempt) {
        const int fd = ::open(profile_.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0)
            throw std::runtime_error("Cannot open the profile '" + printable(profile_.string()) +
                                     "': " + std::strerror(errno));
        if (const int error = lockExclusive(fd); error != 0) {
            const std::string holder = flockHolderOf(fd);
            ::close(fd);
            if (error == EWOULDBLOCK) busy(profile_, holder);
            throw std::runtime_error("Cannot lock '" + printable(profile_.string()) + "': " + std::strerror(error));
        }
        if (sameFile(fd, profile_)) {
            fileFd_ = fd;
            return;
        }
        ::close(fd);
    }
    throw std::runtime_error("Cannot lock '" + printable(profile_.string()) +
                             "': it keeps being replaced by another program");
}

SettingsFileLock::~SettingsFileLock() {
    if (fileFd_ >= 0) ::close(fileFd_); // closing the descriptors drops the flocks
    if (sidecarFd_ >= 0) ::close(sidecarFd_);
}

SettingsFileLock::SettingsFileLock(SettingsFileLock&& other) noexcept
    : profile_(std::move(other.profile_)), sidecarFd_(other.sidecarFd_), fileFd_(other.fileFd_) {
    other.sidecarFd_ = -1;
    other.fileFd_ = -1;
}

} // namespace engine
