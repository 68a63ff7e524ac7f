// The commands file of `arena play --commands`: a regular file only, opened without blocking, so that
// a device (/dev/zero) or a pipe with no writer is refused at once instead of being read or waited on
// for ever. A pipe with a writer (a shell's `<(script)`) is refused the same way: its commands go in
// a file first.
#pragma once

#include <filesystem>
#include <string>

namespace app {

class CommandsFile {
public:
    explicit CommandsFile(const std::filesystem::path& path);
    ~CommandsFile();
    CommandsFile(const CommandsFile&) = delete;
    CommandsFile& operator=(const CommandsFile&) = delete;

    bool opened() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    // Why it was not opened: "the commands file F is no regular file: it is a pipe".
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};

} // namespace app
