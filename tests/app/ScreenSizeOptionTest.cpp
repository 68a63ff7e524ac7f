// Every command takes the screen's size; a size that is no size is a usage error naming it.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::runArena;

// The rows cover a zero or negative side, words, a missing height, characters after or before the
// size, one past the limit, a number too large for 32 bits and a fraction. The size must stay
// third in each row, since args[2] names the failing case.
TEST(ScreenSizeOption, ASizeThatIsNoWholeWidthAndHeightFrom1To16384IsRefusedWithExitTwo) {
    const std::vector<std::vector<std::string>> refused = {
        {"drive", "--size", "0x720"},          {"run", "--size", "1280x0"},
        {"autoplay", "--size", "-1280x720"},   {"drive", "--size", "1280x-720"},
        {"play", "--size", "widexhigh"},       {"drive", "--size", "1280"},
        {"drive", "--size", "320x240junk"},    {"drive", "--size", " 320x240"},
        {"drive", "--size", "16385x720"},      {"drive", "--size", "1280x99999999999"},
        {"drive", "--size", "1280.5x720"},
    };
    for (const auto& args : refused) {
        auto result = runArena(args);
        EXPECT_EQ(result.exitCode, 2) << args[2];
        EXPECT_NE(result.err.find("no screen size"), std::string::npos) << result.err;
        // Standard output stays empty, so a script reading answers never takes the message for
        // one.
        EXPECT_EQ(result.out, "");
    }
}

// Both limits are themselves allowed. The quit command ends each drive at once.
TEST(ScreenSizeOption, TheSmallestAndLargestSidesAreTaken) {
    for (const char* size : {"1x1", "16384x16384", "800x480"}) {
        auto result = runArena({"drive", "--profile", ":memory:", "--size", size}, "{\"op\":\"quit\"}\n");
        EXPECT_EQ(result.exitCode, 0) << size << ": " << result.err;
    }
}

} // namespace
