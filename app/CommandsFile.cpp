/*
 * Opens a path in the constructor and keeps either its descriptor or the text of what went wrong;
 * the destructor closes a kept descriptor.
 */
#include "app/CommandsFile.h"

#include "platform/core/FileKind.h"
#include "platform/core/PrintableText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

CommandsFile::CommandsFile(const std::filesystem::path& path) {
    std::string named = "the commands file " + engine::printable(path.string());
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // The kind is read from the open descriptor, so the file checked is the one kept, whatever the
    // path names later.
    struct stat facts {};
    if (fd < 0 || ::fstat(fd, &facts) != 0) problem_ = named + " cannot be read: " + std::strerror(errno);
    else if (!S_ISREG(facts.st_mode))
        problem_ = named + " is no regular file: it is " + engine::fileKindName(facts.st_mode);
    if (problem_.empty()) fd_ = fd;
    else if (fd >= 0) ::close(fd);
}

CommandsFile::~CommandsFile() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace app
