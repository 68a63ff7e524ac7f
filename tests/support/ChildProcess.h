// Runs a program as a child process for end-to-end tests: feeds its standard input, collects
// its standard output and error, and reports how it ended.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int exitCode = -1; // -1 when it was ended by a signal
    std::string out;
    std::string err;
};

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input = {});

// `arena` with the given arguments (the binary the build made).
ProcessResult runArena(const std::vector<std::string>& args, const std::string& input = {});

// A fresh empty directory under the system's temporary directory, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace testing_support
