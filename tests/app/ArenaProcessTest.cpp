// The arena executable as a person or a script runs it.
#include "support/ChildProcess.h"
#include "support/ProfileFile.h"

#include <gtest/gtest.h>
#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <regex>

using testing_support::runArena;
using testing_support::storedSetting;
using testing_support::TempDir;

namespace {

// The profile is read after the process has exited, so the value must have reached the file
// itself. The "int:" prefix shows that the type was stored with it.
TEST(ArenaDrive, ASeededKeyLandsInTheProfileFileForOtherTools) {
    TempDir dir;
    auto result = runArena({"drive", "--profile", dir.file("F")},
                           "{\"op\":\"setpref\",\"key\":\"COINS\",\"type\":\"int\",\"value\":5}\n"
                           "{\"op\":\"frames\",\"n\":1}\n{\"op\":\"quit\"}\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // One frame advances the game by 1/60 s, which prints as 0.016666666666666666. The whole
    // output is compared, so key order and digits count too.
    EXPECT_EQ(result.out, "{\"ok\":true}\n{\"frame\":1,\"ok\":true,\"time\":0.016666666666666666}\n"
                          "{\"ok\":true,\"saved\":true}\n");
    EXPECT_EQ(storedSetting(dir.file("F"), "COINS"), "int:5");
}

// The input holds no quit: the end of input must end the driver with 0 and still commit.
TEST(ArenaDrive, AnswersEveryLineEvenAfterBadOnesAndCommitsAtTheEndOfInput) {
    TempDir dir;
    auto result = runArena(
        {"drive", "--profile", dir.file("F")},
        "garbage\n{\"op\":\"setpref\",\"key\":\"NAME\",\"type\":\"string\",\"value\":\"'; DROP TABLE prefs; --\"}\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Two lines in, two newlines out: counting the answers leaves the wording of the refusal of
    // "garbage" open.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 2);
    // The quote and semicolon would end a string literal in SQL put together from text, so the
    // value must come back character for character.
    EXPECT_EQ(storedSetting(dir.file("F"), "NAME"), "string:'; DROP TABLE prefs; --");
}

// A game started with standard input, output or error closed neither hangs nor writes into a file
// that took the closed one's number: each reads as the null device. Standard input that cannot be
// read is a failure, not the end of the commands.
TEST(ArenaDrive, AClosedOrUnreadableStandardStreamNeitherHangsNorPassesAsAnEnd) {
    struct Case {
        const char* what;
        const char* redirect; // to the driver, in a shell
        int exitCode;
        bool saved;           // the command's COINS reached the profile
        const char* message;  // on standard error
    };
    // With input closed no command arrives, so nothing is saved, yet the exit is 0. With output or
    // error closed the command still takes effect. A folder can be opened but not read, hence exit
    // 1.
    const Case cases[] = {
        {"standard input closed", "<&-", 0, false, ""},
        {"standard output closed", ">&-", 0, true, ""},
        {"standard error closed", "2>&-", 0, true, ""},
        {"standard input a folder", "< /", 1, false, "arena: standard input could not be read: Is a directory\n"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        TempDir dir;
        // The binary and the profile come in as $0 and $1, so their paths need no quoting inside
        // the script. The redirect stands last and overrides the pipe: "<&-" closes the input that
        // printf was feeding, and 2>/dev/null hides its complaint about that. A hang is killed
        // after 10 s and then shows as a wrong exit code, since a pipeline's status is that of its
        // last command.
        std::string script = std::string("printf '%s\\n' '{\"op\":\"setpref\",\"key\":\"COINS\",\"type\":\"int\",\"value\":5}' 2>/dev/null | "
                                         "timeout -s KILL 10 \"$0\" drive --profile \"$1\" ") + each.redirect;
        auto result = testing_support::runProcess({"/bin/sh", "-c", script, ARENA_BINARY, dir.file("F")});
        EXPECT_EQ(result.exitCode, each.exitCode) << result.err;
        EXPECT_EQ(result.err, each.message);
        EXPECT_EQ(storedSetting(dir.file("F"), "COINS"), each.saved ? "int:5" : "absent");
    }
}

TEST(ArenaRun, PrintsOnlyTheEngineLogAndOneSummaryLineOnStandardError) {
    TempDir dir;
    auto result = runArena({"run", "--seconds", "1", "--profile", dir.file("F"), "--seed", "3"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // regex_match must cover the whole text, so one extra line on standard error fails it. One
    // second at 60 frames a second gives the 60; the real time taken varies, so it is matched by
    // its form.
    EXPECT_TRUE(std::regex_match(result.err, std::regex("arena: scene 1 \"Menu\" after 60 frames, 1\\.000 s simulated "
                                                        "in [0-9]+\\.[0-9]{3} s; profile .*/F\n")))
        << result.err;
    // A second profile, G, gives this run the same empty start; F already holds what the first run
    // saved. Equal output also shows that --quiet silences the summary but not the engine log.
    auto again = runArena({"run", "--seconds", "1", "--profile", dir.file("G"), "--seed", "3", "--quiet"});
    EXPECT_EQ(result.out, again.out) << "a seeded run replays exactly";
    EXPECT_EQ(again.err, "");
}

TEST(ArenaCommandLine, RefusesBadOptionsWithExitTwoAndAMessageNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string message; // a part of what standard error must say
    };
    // "nan" needs its own case because a NaN is neither below 0 nor above a maximum, so a plain
    // range test lets it through. "Median" shows that skill names are case-sensitive.
    for (const auto& [args, message] :
         std::vector<Case>{{{"run", "--platform", "phone"}, "phone"},
                           {{"run", "--seconds", "-1"}, "\"-1\" is not from 0 to"},
                           {{"run", "--seconds", "nan"}, "\"nan\" is not a number"},
                           {{"run", "--seconds", "abc"}, "\"abc\" is not a number"},
                           {{"drive", "--profile", ""}, "must not be empty"},
                           {{"drive", "--seed", "-3"}, "--seed"},
                           {{"drive", "--frobnicate"}, "--frobnicate"},
                           {{"play", "--screenshot", ""}, "the screenshot needs a file name"},
                           {{"autoplay", "--skill", "master"}, "\"master\" is no skill: novice, median, expert, idle or hide"},
                           {{"run", "--autoplay", "--skill", "Median"}, "\"Median\" is no skill"},
                           {{"autoplay", "--matches", "0"}, "--matches"},
                           {{"fly"}, "subcommand"},
                           {{}, "subcommand"}}) {
        auto result = runArena(args);
        // Exit 2 is kept for a bad command line; in these tests 1 is a failure while running and 3
        // a profile already in use.
        EXPECT_EQ(result.exitCode, 2) << message;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

// SQLite would make a journal beside a device (/dev/null-journal) and then fail with "disk I/O
// error"; a pipe would block it. Only a plain file, or none yet, can be the profile.
TEST(ArenaProfile, ADeviceAPipeOrAFolderIsRefusedAtOnceAndNothingIsMadeBesideIt) {
    TempDir dir;
    // Opening a pipe that has no other end open blocks, so a game that tried it would hang here
    // instead of answering.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder"));
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/dev/null", "is a character device"}, {dir.file("pipe"), "is a pipe"}, {dir.file("folder"), "is a folder"}};
    for (const auto& [profile, kind] : cases) {
        // Something else may have left files beside /dev/null, which lies outside the temporary
        // folder, so their state is noted before the run.
        const bool journalBefore = std::filesystem::exists(profile + "-journal");
        const bool lockBefore = std::filesystem::exists(profile + ".lock");
        auto result = runArena({"run", "--seconds", "1", "--quiet", "--profile", profile});
        EXPECT_EQ(result.exitCode, 1) << profile;
        EXPECT_NE(result.err.find("The profile '" + profile + "' " + kind), std::string::npos) << result.err;
        // The refusal has to come from the game's own look at the path, before SQLite tries it and
        // reports its general error.
        EXPECT_EQ(result.err.find("I/O error"), std::string::npos) << result.err;
        for (const char* beside : {"-journal", "-wal", "-shm", ".lock"}) {
            const bool before = std::string(beside) == "-journal" ? journalBefore
                                : std::string(beside) == ".lock"  ? lockBefore
                                                                  : false;
            // A file that was there before the run is neither judged nor deleted.
            if (before) continue;
            EXPECT_FALSE(std::filesystem::exists(profile + beside)) << profile << beside;
            std::filesystem::remove(profile + beside); // a fault of the game must not outlive the test
        }
    }
}

TEST(ArenaCommandLine, TellsItsVersionAndHelpOnStandardOutput) {
    for (std::string flag : {"--version", "--help"}) {
        auto result = runArena({flag});
        EXPECT_EQ(result.exitCode, 0) << flag;
        EXPECT_NE(result.out.find("arena"), std::string::npos) << flag;
    }
}

} // namespace

namespace {

TEST(ArenaDrive, ASecondGameOnTheSameProfileIsRefused) {
    TempDir dir;
    std::string answers = dir.file("answers");
    // popen with "w" gives a pipe to the game's input alone, so its answers go to a file that the
    // test can watch.
    std::string command = std::string(ARENA_BINARY) + " drive --profile " + dir.file("F") + " > " + answers;
    // Should the first game have died, writing to it now returns an error instead of ending the
    // test process.
    std::signal(SIGPIPE, SIG_IGN);
    FILE* first = popen(command.c_str(), "w");
    ASSERT_NE(first, nullptr);
    fputs("{\"op\":\"scene\"}\n", first);
    // Without the flush the line would stay in the stdio buffer and the game would have nothing to
    // answer.
    fflush(first);
    // An answer proves that the first game is running with its profile open. The error_code
    // overload keeps a file not yet made from throwing.
    auto answered = [&] {
        std::error_code absent;
        auto size = std::filesystem::file_size(answers, absent);
        return !absent && size > 0;
    };
    // 1000 waits of 10 ms allow about 10 s.
    for (int i = 0; i < 1000 && !answered(); ++i) usleep(10'000);
    ASSERT_TRUE(answered()) << "the first game never answered";
    // The first game is still waiting on its open pipe, so it holds the profile for the whole of
    // this run.
    auto second = runArena({"run", "--seconds", "1", "--profile", dir.file("F")});
    fputs("{\"op\":\"quit\"}\n", first);
    // pclose waits for the game and returns its status: the refused second game must not have
    // disturbed the first.
    EXPECT_EQ(pclose(first), 0);
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_NE(second.err.find("F"), std::string::npos) << second.err;
}

} // namespace

namespace {

TEST(ArenaDrive, APoliteKillCommitsWhatWasWrittenSinceTheLastFrame) {
    TempDir dir;
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    std::string profile = dir.file("F");
    pid_t pid = fork();
    if (pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        close(toChild[1]);
        close(fromChild[0]);
        execl(ARENA_BINARY, ARENA_BINARY, "drive", "--profile", profile.c_str(), static_cast<char*>(nullptr));
        // Reached when execl fails. _exit leaves the parent's copied stdio buffers and exit
        // handlers alone, and 127 then fails the status check below.
        _exit(127);
    }
    // The parent drops its copies of the child's ends; otherwise the read below would block, not
    // report an end, if the child died.
    close(toChild[0]);
    close(fromChild[1]);
    // No frame is asked for after this, so the value can reach the file only through the way the
    // driver stops.
    std::string line = "{\"op\":\"setpref\",\"key\":\"COINS\",\"type\":\"int\",\"value\":77}\n";
    ASSERT_EQ(write(toChild[1], line.data(), line.size()), ssize_t(line.size()));
    char answer[64] = {};
    // Waiting for the answer makes sure the command was carried out before the signal is sent.
    ASSERT_GT(read(fromChild[0], answer, sizeof answer - 1), 0) << "the driver answers before it is stopped";
    kill(pid, SIGTERM);
    int status = 0;
    // The write end stays open until the child is gone, so the end of input cannot be what stopped
    // it.
    waitpid(pid, &status, 0);
    close(toChild[1]);
    close(fromChild[0]);
    // Death by the signal itself would make WIFEXITED false; the driver has to catch it and leave
    // with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(storedSetting(profile, "COINS"), "int:77");
}

} // namespace

namespace {

// Another program holds the profile's write lock from the moment the game has started.
TEST(ArenaDrive, SettingsThatCannotBeSavedAtQuitGiveAFailedAnswerAndExitOneWithAMessage) {
    using namespace std::chrono_literals;
    TempDir dir;
    std::string profile = dir.file("F");
    testing_support::LiveProcess driver({ARENA_BINARY, "drive", "--profile", profile}, dir.file("err"));
    driver.write("{\"op\":\"setpref\",\"key\":\"COINS\",\"type\":\"int\",\"value\":5}\n{\"op\":\"frames\",\"n\":1}\n");
    // Both answers are read before the lock is taken, so the 5 is already committed when saving
    // becomes impossible.
    ASSERT_TRUE(driver.readLine(10s));
    ASSERT_TRUE(driver.readLine(10s));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(profile.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything; a plain BEGIN
    // would wait for the first statement.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    driver.write("{\"op\":\"setpref\",\"key\":\"COINS\",\"type\":\"int\",\"value\":6}\n{\"op\":\"quit\"}\n");
    ASSERT_TRUE(driver.readLine(10s));
    std::optional<std::string> quit = driver.readLine(30s);
    std::optional<int> exitCode = driver.waitForExit(30s);
    // The lock is released only after the wait for the game's exit, so it covers the whole attempt
    // to save. The checks follow the cleanup because a failing ASSERT returns at once and would
    // leave the connection open.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(quit);
    auto answer = nlohmann::json::parse(*quit);
    EXPECT_EQ(answer["ok"], false) << *quit;
    EXPECT_EQ(answer["saved"], false) << *quit;
    EXPECT_TRUE(answer["error"].is_string() && !answer["error"].get<std::string>().empty()) << *quit;
    EXPECT_EQ(exitCode, std::optional<int>(1));
    std::ifstream errors(dir.file("err"));
    std::string told((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    EXPECT_NE(told.find(answer["error"].get<std::string>()), std::string::npos) << told;
    // The 6 is lost and the last committed value remains whole.
    EXPECT_EQ(storedSetting(profile, "COINS"), "int:5");
}

} // namespace
