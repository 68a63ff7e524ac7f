#include "app/DeviceIdentity.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <unistd.h>

namespace app {

namespace {

std::string freshIdentifier() {
    std::random_device entropy;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string identifier;
    for (int i = 0; i < 32; ++i) identifier += "0123456789abcdef"[nibble(entropy)];
    return identifier;
}

bool looksLikeIdentifier(const std::string& text) {
    if (text.size() != 32) return false;
    for (char each : text)
        if (!std::isxdigit(static_cast<unsigned char>(each))) return false;
    return true;
}

// A new file of our own: a link at its place is never followed, and a leftover of an interrupted
// run (or a link) is removed first, since unlinking a name never touches what it points to.
int createFresh(const std::filesystem::path& file) {
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(file.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(file.c_str()) == 0) fd = ::open(file.c_str(), flags, 0644);
    return fd;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t got = ::write(fd, text.data() + written, text.size() - written);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        written += static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

std::string installationIdentifier(const std::filesystem::path& profile) {
    if (profile == ":memory:") return freshIdentifier();
    std::filesystem::path file = profile.parent_path() / "device-id";
    std::string stored;
    if (std::ifstream in(file); in >> stored && looksLikeIdentifier(stored)) return stored;
    std::string made = freshIdentifier();
    std::filesystem::path partial = file;
    partial += ".partial";
    const int fd = createFresh(partial);
    if (fd < 0) return made; // this run still has an identifier; the next one tries again
    const bool whole = writeAll(fd, made + "\n") && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ignored;
    if (whole) std::filesystem::rename(partial, file, ignored); // whole or not at all
    else std::filesystem::remove(partial, ignored);
    return made;
}

} // namespace app
