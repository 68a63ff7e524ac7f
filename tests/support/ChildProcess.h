// Runs a program as a child process for end-to-end tests: feeds its standard input, collects
// its standard output and error, and reports how it ended.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int exitCode = -1; // -1 when it was ended by a signal
    long peakKilobytes = 0; // the most memory it held at once (its peak resident set)
    std::string out;
    std::string err;
};

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input = {});

// `arena` with the given arguments (the binary the build made).
ProcessResult runArena(const std::vector<std::string>& args, const std::string& input = {});

// A child process the test talks to while it runs: its standard input and output are pipes, its
// standard error is the test's or goes to a file. A child still running at destruction is killed.
class LiveProcess {
public:
    explicit LiveProcess(const std::vector<std::string>& argv, const std::string& errorFile = {});
    ~LiveProcess();
    LiveProcess(const LiveProcess&) = delete;
    LiveProcess& operator=(const LiveProcess&) = delete;

    bool write(const std::string& text); // false when the child stopped reading
    std::optional<std::string> readLine(std::chrono::milliseconds patience);
    void closeOutput(); // the test stops reading: the child's writes fail
    void signal(int number);
    pid_t pid() const { return pid_; }
    // The exit code (-1 when ended by a signal), or none when it still runs after `patience`.
    std::optional<int> waitForExit(std::chrono::milliseconds patience);

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string pending_;
    bool exited_ = false;
};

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
