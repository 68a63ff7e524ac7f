// The device's number culture as a player meets it: the damage numbers of a match written with the
// culture's decimal separator, whether it comes from the environment, from --culture or from the
// driver's device command.
#include "support/ChildProcess.h"
#include "support/DriverAnswers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using nlohmann::json;
using testing_support::runProcess;
using testing_support::TempDir;

using testing_support::driverAnswers;

namespace {

// Pays the free room, runs `before` in its play scene and hits the player's legs with 20 (0.75 twice:
// 11.25 shown); answers the damage number's text, or the driver's error.
std::string legHitText(const std::vector<std::string>& environment, const std::vector<std::string>& options,
                       const std::string& before = "") {
    // Each call gets a new directory and so a new profile, which keeps coins and settings of one
    // case out of the next.
    TempDir dir;
    // The -u options drop the locale variables that the machine running the test may have set, so
    // the child sees only those of the case. The order of the pieces matters: env reads its own
    // options first, then NAME=value pairs, then the program to run with its arguments.
    std::vector<std::string> argv = {"/usr/bin/env", "-u", "LC_ALL", "-u", "LC_NUMERIC", "-u", "LANG"};
    argv.insert(argv.end(), environment.begin(), environment.end());
    argv.insert(argv.end(), {ARENA_BINARY, "drive", "--profile", dir.file("F")});
    argv.insert(argv.end(), options.begin(), options.end());
    // Each until holds the script back until the scene it needs is there, and gives up after 600
    // frames. The text in `before` is joined in unchanged, so when it is not empty it must end
    // with its own line break, or it would run into the hit command.
    std::string script = "{\"op\":\"until\",\"scene\":1,\"max\":600}\n"
                         "{\"op\":\"click\",\"path\":\"Canvas/RoomMenu/OpenRooms\"}\n"
                         "{\"op\":\"click\",\"path\":\"Canvas/RoomMenu/RoomsPanel/Room0\"}\n"
                         "{\"op\":\"until\",\"scene\":2,\"max\":600}\n" +
                         before +
                         "{\"op\":\"hit\",\"path\":\"Player\",\"damage\":20,\"attacker\":\"Bot\",\"part\":\"Legs\"}\n"
                         "{\"op\":\"get\",\"path\":\"TouchControlsCanvas/PoupupTextParent/DamageTXT\"}\n"
                         "{\"op\":\"quit\"}\n";
    auto result = runProcess(argv, script);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The first refused command becomes the result as a whole. The caller's comparison then fails
    // with the driver's own error in the message, not with an empty or misleading number.
    for (const json& each : driverAnswers(result.out))
        if (!each["ok"].get<bool>()) return each.dump();
    auto all = driverAnswers(result.out);
    // The last answer belongs to quit, so the text asked for is in the one before it. With fewer
    // than two answers the raw output is returned, to show in the failure.
    return all.size() >= 2 ? all[all.size() - 2].value("text", "") : result.out;
}

// Where several sources are set, the one that must win asks for a different separator than the
// rest, so a wrong precedence shows in the text. In the LC_ALL row both other variables would give
// "11,25", and only C gives "11.25".
TEST(CultureDrive, DamageNumbersFollowTheEnvironmentThenTheOptionThenTheDeviceCommand) {
    struct Case {
        const char* what;
        std::vector<std::string> environment, options;
        std::string before;
        const char* text;
    } cases[] = {
        {"no culture anywhere", {}, {}, "", "11.25"},
        {"LANG", {"LANG=de_DE.UTF-8"}, {}, "", "11,25"},
        {"LC_NUMERIC before LANG", {"LC_NUMERIC=fr_FR.UTF-8", "LANG=en_US.UTF-8"}, {}, "", "11,25"},
        {"LC_ALL before the others", {"LC_ALL=C", "LC_NUMERIC=de_DE.UTF-8", "LANG=de_DE.UTF-8"}, {}, "", "11.25"},
        {"the option over the environment", {"LANG=en_US.UTF-8"}, {"--culture", "de-DE"}, "", "11,25"},
        {"the option back to a point", {"LANG=de_DE.UTF-8"}, {"--culture", "en-US"}, "", "11.25"},
        {"the device command", {}, {}, "{\"op\":\"device\",\"culture\":\"fr-FR\"}\n", "11,25"},
    };
    for (const Case& each : cases) EXPECT_EQ(legHitText(each.environment, each.options, each.before), each.text) << each.what;
}

// The culture carries over from one command to the next: the option sets it, the second command
// changes it to the invariant one, and the two refused commands after that must leave it alone.
TEST(CultureDrive, TheDeviceCommandAnswersItsCultureAndRefusesWhatItDoesNotKnow) {
    TempDir dir;
    auto result = testing_support::runArena({"drive", "--profile", ":memory:", "--culture", "de_de"},
                                            "{\"op\":\"device\"}\n"
                                            "{\"op\":\"device\",\"culture\":\"C\"}\n"
                                            "{\"op\":\"device\",\"culture\":\"Deutsch\"}\n"
                                            "{\"op\":\"device\",\"reachability\":\"none\",\"colour\":\"red\"}\n"
                                            "{\"op\":\"device\"}\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto all = driverAnswers(result.out);
    ASSERT_EQ(all.size(), 5u) << result.out;
    // The option was written de_de; the answer gives the normal spelling, with a hyphen and the
    // region in capitals.
    EXPECT_EQ(all[0]["culture"], "de-DE");
    EXPECT_EQ(all[1]["culture"], "invariant");
    EXPECT_FALSE(all[2]["ok"].get<bool>()) << all[2];
    EXPECT_FALSE(all[3]["ok"].get<bool>()) << all[3];
    EXPECT_NE(all[3]["error"].get<std::string>().find("\"colour\""), std::string::npos) << all[3];
    // The fourth command held a valid reachability beside the unknown field. If fields were
    // applied as they were read, this would say "none", so the whole command has to be checked
    // before any of it takes effect.
    EXPECT_EQ(all[4]["reachability"], "lan") << "a refused command changes nothing";
    EXPECT_EQ(all[4]["culture"], "invariant");
}

TEST(CultureOption, AMalformedCultureNameIsAUsageError) {
    // On the command line a malformed name ends the process with exit code 2, whereas the device
    // command above answers an unknown name with an error and the driver goes on.
    for (const char* command : {"run", "drive", "autoplay"}) {
        auto result = testing_support::runArena({command, "--profile", ":memory:", "--culture", "german!"});
        EXPECT_EQ(result.exitCode, 2) << command << ": " << result.err;
        EXPECT_NE(result.err.find("german!"), std::string::npos) << result.err;
    }
}

} // namespace
