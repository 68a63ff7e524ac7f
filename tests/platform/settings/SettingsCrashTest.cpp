// Kills a child that commits a frame after frame with SIGKILL at random moments and
// checks that the profile always holds one whole frame, never a mix, and never loses
// a frame the child reported as committed.
#include "SettingsTestFiles.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

using namespace settings_test;

constexpr int keyCount = 50;
constexpr int rounds = 30;

struct Child {
    pid_t pid;
    int output; // read end of the child's stdout
};

Child startChild(const fs::path& profile) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const std::string helper = ARENA_TEST_HELPERS "/settings_crash_child";
    const std::string keys = std::to_string(keyCount);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::execl(helper.c_str(), helper.c_str(), profile.c_str(), keys.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (pid < 0) throw std::runtime_error("fork failed");
    return {pid, pipeFds[0]};
}

// Blocks until the child has printed a first line (or died), keeping what was read.
void awaitFirstLine(int fd, std::string& output) {
    char buffer[256];
    while (output.find('\n') == std::string::npos) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR) return;
    }
}

void readToEnd(int fd, std::string& output) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR) return;
    }
}

// The last complete line the child printed, 0 if none.
int lastCommitted(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    int last = 0;
    while (std::getline(lines, line))
        if (!lines.eof()) last = std::stoi(line);
    return last;
}

TEST(SettingsCrash, KilledChildLeavesOneWholeFrameNoOlderThanItsLastReport) {
    TempDir dir;
    const fs::path profile = dir / "profile.sqlite";
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 8000);
    int stored = 0;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Child child = startChild(profile);
        std::string output;
        // Every other round dies before or during its first frames, the rest mid-run.
        if (round % 2 == 1) awaitFirstLine(child.output, output);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        readToEnd(child.output, output);
        ::close(child.output);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;

        std::ostringstream messages;
        const SettingsStore store(openSqliteSettings(profile, messages));
        ASSERT_EQ(messages.str(), "");
        const int counter = store.getInt("key-0");
        for (int k = 1; k < keyCount; ++k) ASSERT_EQ(store.getInt("key-" + std::to_string(k)), counter) << k;
        const int reported = lastCommitted(output);
        EXPECT_GE(counter, reported);
        EXPECT_LE(counter, std::max(reported, stored) + 1); // at most one frame it had no time to report
        EXPECT_GE(counter, stored);
        stored = counter;
    }
    EXPECT_GE(stored, rounds / 2) << "the children committed almost nothing"; // each mid-run round adds one
}

} // namespace
} // namespace engine
