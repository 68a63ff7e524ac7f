/*
 * Reads a whole content file into a string, or throws a ContentError that names the file and the
 * reason. The file is opened first and then checked through its descriptor, so the checks and the
 * read concern the same file even if the path is replaced meanwhile.
 */
#include "scenes/content/ContentFileRead.h"

#include "platform/core/FileKind.h"
#include "platform/core/PrintableText.h"
#include "scenes/content/GameContent.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scenes {

namespace {

// Closes the descriptor however the read ends.
struct OpenFile {
    // Negative when the open failed; there is nothing to close then.
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

// Throws, so callers need no return after it; the unwinding closes the descriptor.
[[noreturn]] void refuse(const std::filesystem::path& path, const std::string& what) {
    throw ContentError({engine::printable(path.string()) + ": " + what});
}

} // namespace

// Opened without blocking, so that a pipe with no writer cannot hold the game at its start.
std::string readContentFile(const std::filesystem::path& path) {
    OpenFile file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) refuse(path, std::string("cannot be read: ") + std::strerror(errno));
    struct stat facts {};
    if (::fstat(file.fd, &facts) != 0) refuse(path, std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(facts.st_mode)) refuse(path, std::string("is no regular file: it is ") + engine::fileKindName(facts.st_mode));
    std::string tooLarge = "is larger than " + std::to_string(maxContentFileBytes >> 20) + " MB";
    // Checked after the file kind, as the size means little for a pipe or device. A file of
    // exactly the limit is accepted.
    if (std::size_t(facts.st_size) > maxContentFileBytes) refuse(path, tooLarge);
    std::string text;
    char chunk[65536];
    for (;;) {
        ssize_t got = ::read(file.fd, chunk, sizeof chunk);
        // A signal interrupted the read before it got any bytes, so it is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) refuse(path, std::string("cannot be read: ") + std::strerror(errno));
        if (got == 0) return text;
        text.append(chunk, std::size_t(got));
        if (text.size() > maxContentFileBytes) refuse(path, tooLarge); // it grew while read
    }
}

} // namespace scenes
