// `arena run --autoplay --room R` and `arena drive --autoplay --room R`: the room is paid and entered
// through its button once the menu has started, its match played by the autoplay brain, and what
// happens told on standard error: the room paid, each kill's reward, the summary and the figures.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>
#include <sstream>

using testing_support::runArena;
using testing_support::TempDir;

namespace {

// Counts matches that do not overlap; a default-made iterator marks the end.
int count(const std::string& text, const std::regex& pattern) {
    return int(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

TEST(AutoplayRoomRun, PaysTheRoomThroughItsButtonPlaysItsMatchToTheSummaryAndTellsEachKill) {
    TempDir dir;
    // An hour of simulated time leaves the match room to reach its summary, and the fixed seed
    // makes the run repeatable.
    auto result = runArena({"run", "--autoplay", "--room", "0", "--seconds", "3600", "--seed", "3", "--profile",
                            dir.file("F")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string& told = result.err;
    // Room 0 is free, so a new profile with no coins can enter it.
    EXPECT_NE(told.find("arena: paid room 0: 0 coins, 0 coins left\n"), std::string::npos) << told;
    std::smatch figures;
    // An ASSERT, because the number of kills is read from the match on the next line.
    ASSERT_TRUE(std::regex_search(told, figures, std::regex("arena: match: [0-9.]+ s of game time, ([0-9]+) kills")))
        << told;
    int kills = std::stoi(figures[1]);
    // The kills in the figures are the measure for the other two reports: as many reward lines,
    // and the same number in the summary.
    EXPECT_EQ(count(told, std::regex("arena: kill [0-9]+: \\+[0-9]+ coins, \\+[0-9]+ experience")), kills) << told;
    EXPECT_NE(told.find("arena: summary: " + std::to_string(kills) + " kills"), std::string::npos) << told;
    // Both texts are known to be present by now, so this compares real positions and not npos.
    EXPECT_LT(told.find("arena: summary:"), told.find("arena: match:"));
    EXPECT_NE(result.out.find("Inicializou\n"), std::string::npos) << "the engine log is on standard output";
}

TEST(AutoplayRoomRun, ARoomItCannotPayOrThatIsNotThereEndsTheRunWithAFailure) {
    // Room 1 exists but has a fee that an empty profile cannot pay; room 99 does not exist. Both
    // are failures of the run, exit 1, unlike the misused option below, which is refused with 2.
    for (const char* room : {"1", "99"}) {
        auto result = runArena({"run", "--autoplay", "--room", room, "--seconds", "60", "--profile", ":memory:"});
        EXPECT_EQ(result.exitCode, 1) << room << ": " << result.err;
        EXPECT_NE(result.err.find(std::string("arena: room ") + room + " was not entered"), std::string::npos)
            << result.err;
    }
    auto result = runArena({"run", "--room", "0", "--profile", ":memory:"});
    EXPECT_EQ(result.exitCode, 2) << "--room plays with --autoplay only: " << result.err;
}

TEST(AutoplayRoomDrive, TheDriverEntersTheRoomOnceTheMenuHasStartedAndThePlayerPlaysItself) {
    TempDir dir;
    // The input holds no click, touch or axis, so both the change of scene and the player's
    // movement have to come from --autoplay and --room.
    auto result = runArena({"drive", "--autoplay", "--room", "0", "--seed", "3", "--profile", dir.file("F")},
                           "{\"op\":\"until\",\"scene\":2,\"max\":600}\n"
                           "{\"op\":\"get\",\"path\":\"Player\"}\n"
                           "{\"op\":\"seconds\",\"s\":5}\n"
                           "{\"op\":\"get\",\"path\":\"Player\"}\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("arena: paid room 0"), std::string::npos) << result.err;
    std::vector<nlohmann::json> answers;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(answers.size(), 4u) << result.out;
    EXPECT_TRUE(answers[0]["ok"].get<bool>()) << "the room's play scene came without a click: " << answers[0];
    // The two positions are taken 5 simulated seconds apart.
    EXPECT_NE(answers[1]["position"], answers[3]["position"]) << "the autoplay brain moves the player";
}

// A flag that would change nothing is refused with the command line; a room the content has not is
// a failure told before anything is played or bought; a single autoplayed match keeps its fee.
TEST(AutoplayRoomOptions, FlagsThatMeanNothingAreRefusedAndARoomThatIsNotThereCostsNothing) {
    TempDir dir;
    // Gives the driver something to answer. For room 99 no "ok" may appear, so the failure must
    // come before this line is answered; for room 1 the output is not judged.
    const std::string until = "{\"op\":\"until\",\"scene\":2,\"max\":600}\n";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int exitCode;
        std::string told;    // on standard error
        std::string notSaid; // on standard output
    } cases[] = {
        {{"drive", "--skill", "expert"}, "", 2, "--skill requires --autoplay", ""},
        {{"run", "--skill", "novice"}, "", 2, "--skill requires --autoplay", ""},
        {{"play", "--room", "1", "--screenshot", dir.file("a.png")}, "", 2, "--screenshot excludes --room", ""},
        {{"play", "--autoplay", "--room", "1", "--screenshot", dir.file("a.png")}, "", 2, "excludes --room", ""},
        {{"play", "--room", "1", "--frames", "2"}, "", 2, "--room requires --autoplay", ""},
        {{"play", "--autoplay", "--room", "99"}, "", 1, "arena: room 99 was not entered: there is no room 99", ""},
        {{"drive", "--autoplay", "--room", "99"}, until, 1, "arena: room 99 was not entered", "\"ok\""},
        {{"drive", "--autoplay", "--room", "1"}, until, 1, "arena: room 1 was not entered: the room's fee", ""},
        {{"autoplay", "--room", "99"}, "", 1, "arena: room 99 was not entered", "bought"},
        {{"autoplay", "--room", "2", "--coins", "3300", "--match-seconds", "1"}, "", 0, "", "bought"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The in-memory profile starts each case without coins or purchases from the one before.
        for (const char* each : {"--profile", ":memory:", "--seed", "3"}) args.push_back(each);
        auto result = runArena(args, c.input);
        // Every case needs at least three arguments, because this label reads the first three
        // without checking.
        std::string what = c.args[0] + " " + c.args[1] + " " + c.args[2];
        EXPECT_EQ(result.exitCode, c.exitCode) << what << ": " << result.err;
        // An empty text is found at position 0, so a case with nothing to tell passes whatever
        // standard error holds.
        EXPECT_NE(result.err.find(c.told), std::string::npos) << what << ": " << result.err;
        // The guard is needed for the same reason: an empty text would be found in any output and
        // fail the check.
        if (!c.notSaid.empty()) {
            EXPECT_EQ(result.out.find(c.notSaid), std::string::npos) << what << ": " << result.out;
        }
    }
    // The command lines refused above must not have left a screenshot behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.png")));
}

} // namespace
