// `arena run --autoplay --room R` and `arena drive --autoplay --room R`: the room is paid and entered
// through its button once the menu has started, its match played by the autoplay brain, and what
// happens told on standard error: the room paid, each kill's reward, the summary and the figures.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <sstream>

using testing_support::runArena;
using testing_support::TempDir;

namespace {

// Counts the matches that do not overlap; a default-made sregex_iterator is the end mark.
int count(const std::string& text, const std::regex& pattern) {
    return int(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

TEST(AutoplayRoomRun, PaysTheRoomThroughItsButtonPlaysItsMatchToTheSummaryAndTellsEachKill) {
    TempDir dir;
    // The hour of game time is room for the match to finish; the checks below need its summary and
    // figures to have been printed.
    auto result = runArena({"run", "--autoplay", "--room", "0", "--seconds", "3600", "--seed", "3", "--profile",
                            dir.file("F")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string& told = result.err;
    // Room 0 costs nothing, so a new profile with no coins can enter it and has 0 left.
    EXPECT_NE(told.find("arena: paid room 0: 0 coins, 0 coins left\n"), std::string::npos) << told;
    std::smatch figures;
    ASSERT_TRUE(std::regex_search(told, figures, std::regex("arena: match: [0-9.]+ s of game time, ([0-9]+) kills")))
        << told;
    // The number of kills is taken from the match line and then checked against two other sources:
    // the count of single kill lines and the summary. With 7 kills there must be 7 kill lines and
    // "summary: 7 kills".
    int kills = std::stoi(figures[1]);
    EXPECT_EQ(count(told, std::regex("arena: kill [0-9]+: \\+[0-9]+ coins, \\+[0-9]+ experience")), kills) << told;
    EXPECT_NE(told.find("arena: summary: " + std::to_string(kills) + " kills"), std::string::npos) << told;
    // The summary must be told before the match figures.
    EXPECT_LT(told.find("arena: summary:"), told.find("arena: match:"));
    EXPECT_NE(result.out.find("Inicializou\n"), std::string::npos) << "the engine log is on standard output";
}

TEST(AutoplayRoomRun, ARoomItCannotPayOrThatIsNotThereEndsTheRunWithAFailure) {
    // Room 1 is there but costs more than an empty profile holds, while room 99 does not exist.
    // Both are found out only while the game runs, so the exit code is 1.
    for (const char* room : {"1", "99"}) {
        auto result = runArena({"run", "--autoplay", "--room", room, "--seconds", "60", "--profile", ":memory:"});
        EXPECT_EQ(result.exitCode, 1) << room << ": " << result.err;
        EXPECT_NE(result.err.find(std::string("arena: room ") + room + " was not entered"), std::string::npos)
            << result.err;
    }
    // Here the options themselves do not fit together, so the refusal is the command line's exit
    // code 2.
    auto result = runArena({"run", "--room", "0", "--profile", ":memory:"});
    EXPECT_EQ(result.exitCode, 2) << "--room plays with --autoplay only: " << result.err;
}

TEST(AutoplayRoomDrive, TheDriverEntersTheRoomOnceTheMenuHasStartedAndThePlayerPlaysItself) {
    TempDir dir;
    // No command clicks or moves anything: scene 2 must come within the until's limit by itself,
    // and the player's position is read before and after 5 s of play.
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
    // Between these two answers only time has passed, so a changed position cannot come from a
    // driver command.
    EXPECT_NE(answers[1]["position"], answers[3]["position"]) << "the autoplay brain moves the player";
}

} // namespace
