// Setting a behaviour's public field through the automation driver, as a tester does to reach the
// paths that depend on it: the profile store's Loggedin makes the room fee's save the plain one.
#include "support/ChildProcess.h"
#include "support/DriverAnswers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using nlohmann::json;
using testing_support::runArena;

using testing_support::driverAnswers;

namespace {

// The value is plain JSON, so the same helper can send a wrong type, a fraction or an object's
// path.
json setfield(const char* path, const char* component, const char* field, json value) {
    return {{"op", "setfield"}, {"path", path}, {"component", component}, {"field", field}, {"value", value}};
}

TEST(SetFieldDrive, ALoggedInProfilePaysTheRoomWithThePlainSave) {
    // The two runs differ only in Loggedin: each starts from a new in-memory profile with the
    // network reachable, so a different SAVENONET can come only from the field.
    for (bool loggedIn : {false, true}) {
        std::string script = json{{"op", "until"}, {"scene", 1}, {"max", 600}}.dump() + "\n" +
                             setfield("PlayFabLoginController", "PlayFabLogin", "Loggedin", loggedIn).dump() + "\n" +
                             R"({"op":"click","path":"Canvas/RoomMenu/OpenRooms"})" "\n"
                             R"({"op":"click","path":"Canvas/RoomMenu/RoomsPanel/Room0"})" "\n"
                             R"({"op":"pref","key":"SAVENONET"})" "\n";
        auto result = runArena({"drive", "--profile", ":memory:", "--reachability", "lan"}, script);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        auto all = driverAnswers(result.out);
        // Five commands give five answers: the wait for the menu, the setfield, two clicks and the
        // SAVENONET read last, at index 4.
        ASSERT_EQ(all.size(), 5u) << result.out;
        EXPECT_EQ(all[1], (json{{"ok", true}, {"component", "PlayFabLogin"}, {"field", "Loggedin"}, {"value", loggedIn}}));
        EXPECT_EQ(all[4]["value"], loggedIn ? 0 : 1) << "logged in and reachable: the plain save marks SAVENONET 0";
    }
}

TEST(SetFieldDrive, AFieldThatIsNotThereOrAValueItsTypeRefusesIsAnErrorAndChangesNothing) {
    const char* coins = "Canvas/CoinDisplay";
    std::string script = json{{"op", "until"}, {"scene", 1}, {"max", 600}}.dump() + "\n";
    // In order: an unknown component, an unknown field, a number for a bool, a fraction and then
    // 2^32 for a whole number, an object the reference does not accept, a path to no object, and
    // no value at all.
    for (json command : {
             setfield("PlayFabLoginController", "Nobody", "Loggedin", true),
             setfield("PlayFabLoginController", "PlayFabLogin", "Nothing", true),
             setfield("PlayFabLoginController", "PlayFabLogin", "Loggedin", 1),
             setfield("PlayFabLoginController", "PlayFabLogin", "Level", 2.5),
             setfield("PlayFabLoginController", "PlayFabLogin", "Level", 4294967296LL),
             setfield(coins, "UpdateMoney", "MoneyText", "Canvas/RoomMenu"),
             setfield(coins, "UpdateMoney", "MoneyText", "No/Such/Object"),
             json{{"op", "setfield"}, {"path", "PlayFabLoginController"}, {"component", "PlayFabLogin"}, {"field", "Level"}},
         })
        script += command.dump() + "\n";
    script += setfield(coins, "UpdateMoney", "UsernameText", coins).dump() + "\n";
    script += R"({"op":"get","path":"PlayFabLoginController"})" "\n";
    auto result = runArena({"drive", "--profile", ":memory:"}, script);
    // A refused command is answered with an error and the drive goes on, so the exit code is still
    // 0.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto all = driverAnswers(result.out);
    ASSERT_EQ(all.size(), 11u) << result.out;
    // Answer 0 is the wait for the menu, 1 to 8 are the refusals, 9 is the reference that is
    // accepted and 10 reads the fields back.
    for (std::size_t i = 1; i <= 8; ++i) {
        EXPECT_FALSE(all[i]["ok"].get<bool>()) << i << ": " << all[i];
        EXPECT_TRUE(all[i]["error"].is_string()) << all[i];
    }
    EXPECT_EQ(all[9]["value"], coins) << "a reference takes an object's path";
    EXPECT_EQ(all[10]["fields"]["PlayFabLogin"]["Loggedin"], false);
    // Level still has its 1. Had 2.5 been rounded down it would be 2, and 4294967296 cut to 32
    // bits would be 0, so either slip would show here.
    EXPECT_EQ(all[10]["fields"]["PlayFabLogin"]["Level"], 1);
}

} // namespace
