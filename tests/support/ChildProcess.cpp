/*
 * Starts programs with fork and execv, their standard streams redirected to pipes. runProcess
 * feeds all input, collects both outputs until they close and then reaps the child, while
 * LiveProcess leaves the child running and exchanges text with it under time limits. Both ignore
 * SIGPIPE for the whole test process, so writing to a child that is gone returns an error. A
 * program that cannot be started shows up as exit code 127.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <thread>
#include <filesystem>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input) {
    std::signal(SIGPIPE, SIG_IGN); // a child that stops reading must not take the test down with it
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err)) throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // The child must drop its own copy of the input pipe's write end, or it would never see
        // the end of its input.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        std::vector<char*> args;
        for (auto& each : argv) args.push_back(const_cast<char*>(each.c_str()));
        args.push_back(nullptr);
        // execv does not search PATH, so the first argument must be the program's path. It returns
        // only on failure.
        execv(args[0], args.data());
        _exit(127);
    }
    // The parent lets go of the child's ends. If it kept the write ends, the reads below would
    // never report end of file and the loop would not finish.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    ProcessResult result;
    std::size_t written = 0;
    int inFd = in[1];
    // With nothing to send, closing at once gives the child an immediate end of input; -1 marks
    // the pipe as done.
    if (input.empty()) close(inFd), inFd = -1;
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        // Output and error are watched together, since draining one to its end first could hang on
        // a child that fills the other. The input entry is last so that it can be left out by
        // count.
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {inFd, POLLOUT, 0}};
        poll(fds, inFd >= 0 ? 3 : 2, -1);
        char buffer[65536];
        if (outOpen && fds[0].revents) {
            ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) outOpen = false;
            else result.out.append(buffer, std::size_t(n));
        }
        if (errOpen && fds[1].revents) {
            ssize_t n = read(err[0], buffer, sizeof buffer);
            if (n <= 0) errOpen = false;
            else result.err.append(buffer, std::size_t(n));
        }
        if (inFd >= 0 && fds[2].revents) {
            ssize_t n = write(inFd, input.data() + written, input.size() - written);
            if (n > 0) written += std::size_t(n);
            // Closing after the last byte is what tells the child its input has ended. A failed
            // write also stops the feeding, but the outputs are still collected.
            if (n <= 0 || written == input.size()) close(inFd), inFd = -1;
        }
    }
    if (inFd >= 0) close(inFd);
    close(out[0]);
    close(err[0]);
    int status = 0;
    struct rusage usage {};
    // wait4 reports the resource use of this one child along with its status; Linux gives
    // ru_maxrss in kilobytes.
    wait4(pid, &status, 0, &usage);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakKilobytes = usage.ru_maxrss;
    return result;
}

ProcessResult runArena(const std::vector<std::string>& args, const std::string& input) {
    std::vector<std::string> argv{ARENA_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProcess(argv, input);
}

// Pipes are made close-on-exec so that children started from other threads do not inherit them.
LiveProcess::LiveProcess(const std::vector<std::string>& argv, const std::string& errorFile) {
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC)) throw std::runtime_error("pipe failed");
    std::vector<char*> args;
    for (auto& each : argv) args.push_back(const_cast<char*>(each.c_str()));
    args.push_back(nullptr);
    // Without a file name, or if the file cannot be opened, this is -1 and the child keeps the
    // test's standard error.
    int err = errorFile.empty() ? -1 : open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_ = fork();
    if (pid_ == 0) {
        // The copies made by dup2 do not inherit close-on-exec, so 0, 1 and 2 survive execv while
        // the original pipe ends close by themselves.
        dup2(in[0], 0);
        dup2(out[1], 1);
        if (err >= 0) dup2(err, 2);
        execv(args[0], args.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (err >= 0) close(err);
    in_ = in[1];
    out_ = out[0];
}

LiveProcess::~LiveProcess() {
    // A child already reaped must not be signalled, as its pid may belong to another process by
    // now. Otherwise waitpid after the kill leaves no zombie.
    if (!exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(in_);
    close(out_);
}

bool LiveProcess::write(const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(in_, text.data() + written, text.size() - written);
        if (n <= 0) return false;
        written += std::size_t(n);
    }
    return true;
}

// Bytes after the newline stay in pending_ for the next call: having read "a\nb", it returns "a"
// and keeps "b". A complete line already held is returned even with no patience left. On timeout
// or end of output the partial line is kept and nothing is returned.
std::optional<std::string> LiveProcess::readLine(std::chrono::milliseconds patience) {
    // Set once, so a child that trickles bytes without a newline cannot stretch the wait.
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (pending_.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watched{out_, POLLIN, 0};
        if (left.count() <= 0 || poll(&watched, 1, int(left.count())) <= 0) return std::nullopt;
        char buffer[4096];
        ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;
        pending_.append(buffer, std::size_t(n));
    }
    std::size_t end = pending_.find('\n');
    std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    return line;
}

void LiveProcess::closeOutput() {
    close(out_);
    // Keeps the destructor from closing a descriptor number that may have been reused; close(-1)
    // merely fails.
    out_ = -1;
}

void LiveProcess::signal(int number) { kill(pid_, number); }

std::optional<int> LiveProcess::waitForExit(std::chrono::milliseconds patience) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child runs, so this checks about every millisecond,
    // and at least once even with zero patience.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TempDir::TempDir() {
    // mkdtemp overwrites the six X characters in this string, which then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "arena-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace testing_support
