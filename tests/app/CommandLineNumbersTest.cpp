// Numbers on the command line are written in decimal digits and must lie in their range: anything else
// is refused with exit 2 and a message that tells the range, never clamped or read another way.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

using testing_support::runArena;
using testing_support::TempDir;

namespace {

// Starts the arena program with number options and judges it by its exit code and standard error.
// The first test walks a table of bad values through the run, autoplay and play commands; the
// second gives values that must be accepted, at the edges of a range or in unusual decimal
// spellings. To see which number a seed was read as, whole message texts of separate sessions are
// compared, which relies on equal seeds giving equal messages.
TEST(CommandLineNumbers, AreRefusedOutsideTheirRangeOrFormWithAMessageThatSaysWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string message; // what standard error must say
    };
    const std::string seedRange = "is not a whole number from 0 to 18446744073709551615";
    // The bad value stands last in each row, because the trace in the loop names the case by
    // args.back(). The message must quote the value exactly as given, spaces included.
    // 18446744073709551616 is 2^64, one more than a 64-bit unsigned number holds, so it tells a
    // refusal from a wrap to 0 or a clamp to the maximum.
    const std::vector<Case> cases{
        {{"run", "--seed", "18446744073709551616"}, "\"18446744073709551616\" " + seedRange},
        {{"run", "--seed", "99999999999999999999999"}, "\"99999999999999999999999\" " + seedRange},
        {{"run", "--seed", "-1"}, "\"-1\" " + seedRange},
        {{"run", "--seed", "0x10"}, "\"0x10\" " + seedRange},
        {{"run", "--seed", " 5"}, "\" 5\" " + seedRange},
        {{"run", "--seed", "+5"}, "\"+5\" " + seedRange},
        {{"run", "--seed", "5 "}, "\"5 \" " + seedRange},
        {{"run", "--seed", ""}, "\"\" " + seedRange},
        {{"autoplay", "--matches", "0x10"}, "\"0x10\" is not a whole number from 1 to 100000"},
        {{"autoplay", "--matches", "100001"}, "\"100001\" is not a whole number from 1 to 100000"},
        {{"autoplay", "--coins", "2147483648"}, "\"2147483648\" is not a whole number from 0 to 2147483647"},
        {{"run", "--autoplay", "--room", "-2"}, "\"-2\" is not a whole number from 0 to 2147483647"},
        {{"play", "--frames", "0x10"}, "\"0x10\" is not a whole number from 1 to 1000000"},
        {{"play", "--autoplay", "--room", "1e3"}, "\"1e3\" is not a whole number from 0 to 2147483647"},
        {{"autoplay", "--match-seconds", "nan"}, "\"nan\" is not a number of seconds in decimal digits"},
        {{"autoplay", "--match-seconds", "inf"}, "\"inf\" is not a number of seconds in decimal digits"},
        {{"autoplay", "--match-seconds", "0.5"}, "\"0.5\" is not from 1 to 86400 seconds"},
        {{"run", "--seconds", "0x10"}, "\"0x10\" is not a number of seconds in decimal digits"},
        {{"run", "--seconds", " 1"}, "\" 1\" is not a number of seconds in decimal digits"},
        {{"run", "--seconds", "1e999"}, "\"1e999\" is not from 0 to 86400 seconds"},
        {{"run", "--seconds", "-1"}, "\"-1\" is not from 0 to 86400 seconds"},
        {{"run", "--seconds", "1e-320"}, "\"1e-320\" is too close to 0 for a number of seconds: give 0 or at least"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args.back());
        auto result = runArena(args);
        EXPECT_EQ(result.exitCode, 2) << result.err;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        // These are the leading digits of the largest double, about 1.79769e308. They would turn
        // up if a message printed the limits of the type instead of the option's own range.
        EXPECT_EQ(result.err.find("179769"), std::string::npos) << "no range of a double's size: " << result.err;
    }
}

TEST(CommandLineNumbers, TheWholeRangeIsTakenAsWrittenAndLeadingZerosAreNoOctal) {
    TempDir dir;
    // A session's matches follow its seed; octal would make 010 eight.
    auto autoplay = [](const char* seed) {
        // The profile in memory carries nothing from one call to the next, so the seed is the only
        // difference between the compared sessions.
        return runArena({"autoplay", "--profile", ":memory:", "--match-seconds", "3", "--seed", seed}).err;
    };
    const std::string ten = autoplay("010");
    EXPECT_EQ(ten, autoplay("10"));
    // Without this line the comparison above would also pass if the seed had no effect on the
    // messages.
    EXPECT_NE(ten, autoplay("8"));
    // The seed is 2^64 - 1, the top of its range, and 0 seconds is the bottom of the other one, so
    // both inclusive ends are covered in one run.
    auto largest =
        runArena({"run", "--seconds", "0", "--quiet", "--profile", dir.file("C"), "--seed", "18446744073709551615"});
    EXPECT_EQ(largest.exitCode, 0) << largest.err;
    // 2.2250738585072014e-308 is the smallest normal double and is accepted, while the subnormal
    // 1e-320 is refused in the table above. "1." and ".5" leave out the digits on one side of the
    // point.
    for (const char* seconds : {"2.2250738585072014e-308", "1.", ".5", "0"}) {
        auto run = runArena({"run", "--seconds", seconds, "--quiet", "--profile", dir.file("D")});
        EXPECT_EQ(run.exitCode, 0) << seconds << ": " << run.err;
    }
}

} // namespace
