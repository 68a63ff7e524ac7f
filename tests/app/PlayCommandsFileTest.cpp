// `arena play --commands FILE`: the file goes through the driver's line channel and limits, only a
// regular file is read, and a file or a screenshot name that cannot be used ends the play at once
// with a message, writing no picture.
#include "support/FileContents.h"
#include "support/ChildProcess.h"
#include "support/ProfileFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace std::chrono_literals;
using testing_support::LiveProcess;
using testing_support::runArena;
using testing_support::storedSetting;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;


std::string makePipe(const TempDir& dir, const std::string& name) {
    ::mkfifo(dir.file(name).c_str(), 0600);
    return dir.file(name);
}

std::string oneCommand(const TempDir& dir) {
    std::ofstream(dir.file("c")) << "{\"op\":\"scene\"}\n";
    return dir.file("c");
}

// Each case makes the commands file (and what stands at the screenshot's name, shot.png): the play
// ends with exit 1 and the message within a few seconds, and no picture is made.
TEST(PlayCommandsFile, AFileOrAScreenshotNameThatCannotBeUsedEndsThePlayAtOnceWritingNoPicture) {
    struct Case {
        const char* what;
        std::string (*arrange)(const TempDir&); // answers the commands file
        std::string message;
    };
    const Case cases[] = {
        {"a line longer than 4 MB",
         [](const TempDir& dir) {
             std::ofstream(dir.file("c")) << "{\"op\":\"scene\",\"pad\":\"" << std::string(5 << 20, 'x') << "\"}\n";
             return dir.file("c");
         },
         "line 1 of the commands file was refused: {\"error\":\"the line is longer than 4194304 bytes\""},
        {"a line nested 65 deep",
         [](const TempDir& dir) {
             std::ofstream(dir.file("c")) << "{\"op\":\"scene\"}\n{\"op\":\"scene\",\"a\":" << std::string(64, '[')
                                          << std::string(64, ']') << "}\n";
             return dir.file("c");
         },
         "the line nests deeper than 64 levels"},
        {"a device", [](const TempDir&) { return std::string("/dev/zero"); },
         "the commands file /dev/zero is no regular file: it is a device"},
        {"a pipe with no writer", [](const TempDir& dir) { return makePipe(dir, "c"); },
         "c is no regular file: it is a pipe"},
        {"a file whose read fails", [](const TempDir&) { return std::string("/proc/self/mem"); },
         "the commands file could not be read: Input/output error"},
        {"a screenshot name taken by a pipe",
         [](const TempDir& dir) {
             makePipe(dir, "shot.png");
             return oneCommand(dir);
         },
         "shot.png could not be written: it is a pipe"},
        {"a screenshot name that links to a device",
         [](const TempDir& dir) {
             fs::create_symlink("/dev/null", dir.file("shot.png"));
             return oneCommand(dir);
         },
         "shot.png could not be written: it is a device"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        TempDir dir;
        std::string commands = each.arrange(dir);
        std::string shot = dir.file("shot.png");
        auto typeBefore = fs::symlink_status(shot).type();
        LiveProcess play({ARENA_BINARY, "play", "--profile", ":memory:", "--screenshot", shot, "--frames", "1",
                          "--commands", commands},
                         dir.file("err"));
        std::optional<int> exitCode = play.waitForExit(20s);
        EXPECT_EQ(exitCode, 1) << (exitCode ? "" : "still running");
        EXPECT_NE(testing_support::fileContents(dir.file("err")).find(each.message), std::string::npos) << testing_support::fileContents(dir.file("err"));
        EXPECT_EQ(fs::symlink_status(shot).type(), typeBefore) << "a picture was written or the name replaced";
        EXPECT_FALSE(fs::exists(shot + ".json"));
    }
}

} // namespace
