// A polite kill at any moment ends the driver quickly, with everything it acknowledged committed.
#include "support/FileContents.h"
#include "support/ChildProcess.h"
#include "support/ProfileFile.h"
#include "support/TestScale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <csignal>
#include <random>
#include <thread>

using namespace std::chrono_literals;
using testing_support::LiveProcess;
using testing_support::storedSetting;
using testing_support::TempDir;

namespace {

// What the driver is doing when the signal comes.
enum class Moment { Idle, RunningFrames, BlockedOnAnswers, Answering };

std::string setCoins(int coins) {
    return "{\"op\":\"setpref\",\"key\":\"COINS\",\"type\":\"int\",\"value\":" + std::to_string(coins) + "}\n";
}

// One try: the driver acknowledges a write, is brought to the moment, and gets SIGTERM after a
// random delay. An empty answer is a pass, else what went wrong.
std::string killAt(Moment moment, int coins, std::chrono::microseconds delay) {
    TempDir dir;
    LiveProcess driver({ARENA_BINARY, "drive", "--profile", dir.file("F")});
    driver.write(setCoins(coins));
    if (!driver.readLine(10s)) return "no answer to setpref";
    switch (moment) {
    case Moment::Idle: break;
    case Moment::RunningFrames: driver.write("{\"op\":\"frames\",\"n\":10000000}\n"); break;
    case Moment::BlockedOnAnswers: // far more answers than a pipe holds, none of them read
        for (int i = 0; i < 400; ++i) driver.write("{\"op\":\"tree\"}\n");
        break;
    case Moment::Answering:
        for (int i = 0; i < 20; ++i) driver.write("{\"op\":\"frames\",\"n\":1}\n{\"op\":\"scene\"}\n");
        break;
    }
    std::this_thread::sleep_for(delay);
    driver.signal(SIGTERM);
    std::optional<int> exitCode = driver.waitForExit(1s);
    if (!exitCode) return "still running a second after SIGTERM";
    if (*exitCode != 0) return "exit code " + std::to_string(*exitCode);
    std::string stored = storedSetting(dir.file("F"), "COINS");
    if (stored != "int:" + std::to_string(coins)) return "COINS is " + stored;
    return {};
}

TEST(StopSignals, SigtermAtRandomMomentsEndsTheDriverWithinASecondWithWhatItAcknowledgedCommitted) {
    // 208 tries; under the sanitizers, whose processes start slowly, 32 tries two at a time
    constexpr int workers = testscale::count(8, 2), triesEach = testscale::count(26, 16);
    std::atomic<int> failures = 0;
    std::vector<std::string> firstFailure(workers);
    std::vector<std::thread> pool;
    for (int worker = 0; worker < workers; ++worker)
        pool.emplace_back([&, worker] {
            std::mt19937 random(std::uint32_t(worker + 1));
            for (int attempt = 0; attempt < triesEach; ++attempt) {
                auto moment = Moment(attempt % 4);
                std::chrono::microseconds delay(std::uniform_int_distribution<int>(0, 20'000)(random));
                std::string failure = killAt(moment, worker * 1000 + attempt, delay);
                if (failure.empty()) continue;
                if (failures++ == 0 || firstFailure[std::size_t(worker)].empty())
                    firstFailure[std::size_t(worker)] = "moment " + std::to_string(attempt % 4) + ", delay " +
                                                        std::to_string(delay.count()) + " us: " + failure;
            }
        });
    for (auto& thread : pool) thread.join();
    EXPECT_EQ(failures, 0) << testing::PrintToString(firstFailure);
}

TEST(StopSignals, AReaderThatLeavesEndsTheDriverAsTheEndOfInputDoesCommittingFirst) {
    TempDir dir;
    LiveProcess driver({ARENA_BINARY, "drive", "--profile", dir.file("F")});
    driver.write(setCoins(41));
    ASSERT_TRUE(driver.readLine(10s));
    driver.closeOutput();
    driver.write(setCoins(42) + "{\"op\":\"scene\"}\n");
    std::optional<int> exitCode = driver.waitForExit(10s);
    ASSERT_TRUE(exitCode) << "the driver went on without a reader";
    EXPECT_EQ(*exitCode, 0);
    EXPECT_EQ(storedSetting(dir.file("F"), "COINS"), "int:42");
}

// CPU time the process has used, in clock ticks.
long cpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string skipped;
    for (int i = 0; i < 11; ++i) fields >> skipped; // state ... cmajflt
    long user = 0, system = 0;
    fields >> user >> system;
    return user + system;
}

// The command has surely begun once the driver has spent a good deal of CPU on it.
bool waitUntilBusy(pid_t pid, long since) {
    for (int i = 0; i < 10'000 && cpuTicks(pid) < since + 5; ++i) std::this_thread::sleep_for(1ms);
    return cpuTicks(pid) >= since + 5;
}

TEST(StopSignals, ACommandCutShortBySigtermStillAnswersThatItStoppedBeforeTheDriverEnds) {
    struct Case {
        const char* command;
        const char* error;
    };
    const Case cases[] = {
        {R"({"op":"frames","n":10000000,"id":1})", "stopped after "},
        {R"({"op":"until","scene":9,"max":10000000,"id":1})", "stopped before scene 9 is loaded"},
        {R"({"op":"seconds","s":86400,"id":1})", "stopped after "},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.command);
        TempDir dir;
        LiveProcess driver({ARENA_BINARY, "drive", "--profile", dir.file("F")});
        driver.write(setCoins(3));
        ASSERT_TRUE(driver.readLine(10s));
        long before = cpuTicks(driver.pid());
        driver.write(std::string(each.command) + "\n");
        ASSERT_TRUE(waitUntilBusy(driver.pid(), before));
        driver.signal(SIGTERM);
        std::optional<std::string> answer = driver.readLine(10s);
        ASSERT_TRUE(answer) << "no answer to the stopped command";
        auto reply = nlohmann::json::parse(*answer);
        EXPECT_EQ(reply["ok"], false) << *answer;
        EXPECT_EQ(reply["id"], 1) << *answer;
        EXPECT_EQ(reply.value("error", "").rfind(each.error, 0), 0u) << *answer;
        EXPECT_TRUE(reply["frame"].is_number()) << *answer;
        EXPECT_EQ(driver.waitForExit(10s), 0);
    }
}

// A SIGTERM already pending when the game starts, as one sent in its first moments is: the game
// ends as a quit does, exit 0 with its profile committed, instead of dying by the signal or never
// seeing it.
TEST(StopSignals, ASigtermPendingAtStartEndsTheGameAsAQuitDoes) {
    TempDir dir;
    LiveProcess driver({"/usr/bin/perl", "-MPOSIX", "-e",
                        "sigprocmask(SIG_BLOCK, POSIX::SigSet->new(SIGTERM)); kill 'TERM', $$; exec @ARGV or exit 127",
                        ARENA_BINARY, "drive", "--profile", dir.file("F")});
    EXPECT_EQ(driver.waitForExit(10s), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("F")));
}

// An autoplayed campaign stopped at any moment ends as a quit does, within a second, exit 0, with
// its profile committed.
TEST(StopSignals, AStopEndsAnAutoplayedCampaignWithinASecondWithItsProfileCommitted) {
    for (int signal : {SIGTERM, SIGINT})
        for (auto delay : {300ms, 800ms}) {
            SCOPED_TRACE("signal " + std::to_string(signal) + " after " + std::to_string(delay.count()) + " ms");
            TempDir dir;
            LiveProcess autoplay({"/bin/sh", "-c", "exec \"$0\" \"$@\" >/dev/null", ARENA_BINARY, "autoplay",
                                  "--matches", "100000", "--profile", dir.file("F")});
            std::this_thread::sleep_for(delay);
            autoplay.signal(signal);
            std::optional<int> exitCode = autoplay.waitForExit(1s);
            ASSERT_TRUE(exitCode) << "still running a second after the signal";
            EXPECT_EQ(*exitCode, 0);
            std::string coins = storedSetting(dir.file("F"), "COINS");
            EXPECT_EQ(coins.rfind("int:", 0), 0u) << "COINS is " << coins;
        }
}


// A screenshot run stopped before its last frame would show a picture nobody asked for: it writes
// none, says so and exits 1, whether the stop comes in the window's frames or in a command's.
TEST(StopSignals, AScreenshotRunStoppedBeforeItsLastFrameWritesNothingAndExitsOne) {
    struct Case {
        const char* what;
        const char* commands;
        const char* frames;
    };
    const Case cases[] = {
        {"in the window's frames", "", "1000000"},
        {"in a command's frames", "{\"op\":\"frames\",\"n\":10000000}\n", "3"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        TempDir dir;
        std::ofstream(dir.file("c")) << each.commands;
        LiveProcess play({ARENA_BINARY, "play", "--profile", dir.file("F"), "--screenshot", dir.file("shot.png"),
                          "--frames", each.frames, "--commands", dir.file("c")},
                         dir.file("err"));
        std::this_thread::sleep_for(1s);
        play.signal(SIGTERM);
        std::optional<int> exitCode = play.waitForExit(10s);
        ASSERT_TRUE(exitCode) << "still running after SIGTERM";
        EXPECT_EQ(*exitCode, 1);
        EXPECT_NE(testing_support::fileContents(dir.file("err")).find("no screenshot was written"), std::string::npos)
            << testing_support::fileContents(dir.file("err"));
        EXPECT_FALSE(std::filesystem::exists(dir.file("shot.png")));
        EXPECT_FALSE(std::filesystem::exists(dir.file("shot.png.json")));
    }
}

} // namespace
