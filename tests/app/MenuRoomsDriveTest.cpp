// The account panel and the room menu driven through `arena drive`: the messages of the empty
// fields, a room the coins do not cover, then a paid room whose play scene loads.
#include "scenes/content/GameContent.h"
#include "support/ChildProcess.h"
#include "support/ProfileFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using nlohmann::json;
using testing_support::runArena;
using testing_support::storedSetting;
using testing_support::TempDir;

namespace {

// Runs the arena program as a child process, feeds it a script of JSON commands, one to a line,
// and reads back one JSON answer for each. An answer has the same index as its command, and the
// numbers beside the script are those indices, so adding or removing a command shifts every check
// after it. The script tries the account panel, then a room that costs too much, then one that can
// be paid. At the end the profile file is read to see that the new balance was stored.
TEST(MenuRoomsDrive, TheAccountMessagesAShortRoomAndAPaidRoomWorkThroughTheDriver) {
    const auto& rooms = scenes::builtInContent()->rooms;
    // The last room serves as the one out of reach and the second as the one to pay. The assertion
    // below stops the test if the fees in the content no longer fit these roles.
    const int dear = int(rooms.size()) - 1, paid = 1;
    // Exactly 25 coins must remain after paying: with a fee of 100 the player starts with 125.
    const int coins = rooms[paid].GoldWaste + 25;
    ASSERT_LT(coins, rooms[dear].GoldWaste) << "the fixture wants a room the coins do not cover";
    std::string room = "Canvas/RoomMenu/RoomsPanel/Room";
    std::vector<json> script{{{"op", "setpref"}, {"key", "COINS"}, {"type", "int"}, {"value", coins}},
                             {{"op", "seconds"}, {"s", 2}}, // the boot scene hands over to the menu
                             {{"op", "click"}, {"path", "Canvas/OpenAccount"}},
                             {{"op", "frames"}, {"n", 1}},
                             {{"op", "set"}, {"path", "Canvas/AccountPanel/Email"}, {"value", "me@example.org"}},
                             {{"op", "click"}, {"path", "Canvas/AccountPanel/Edit"}},
                             {{"op", "get"}, {"path", "Canvas/AccountPanel/EmailError"}},    // 6
                             {{"op", "get"}, {"path", "Canvas/AccountPanel/PasswordError"}}, // 7
                             {{"op", "get"}, {"path", "Canvas/AccountPanel/UsernameError"}}, // 8
                             {{"op", "click"}, {"path", "Canvas/AccountPanel/CloseAccount"}},
                             {{"op", "click"}, {"path", "Canvas/RoomMenu/OpenRooms"}},
                             {{"op", "click"}, {"path", room + std::to_string(dear)}},
                             {{"op", "get"}, {"path", "Canvas/RoomMenu/Nomoney/Valor"}}, // 12
                             {{"op", "get"}, {"path", "Canvas/RoomMenu/LoadingScene"}},  // 13
                             {{"op", "pref"}, {"key", "ROOM"}},                          // 14
                             {{"op", "click"}, {"path", "Canvas/RoomMenu/Nomoney/CloseNomoney"}},
                             {{"op", "click"}, {"path", room + std::to_string(paid)}},
                             {{"op", "pref"}, {"key", "ROOM"}},                         // 17
                             {{"op", "pref"}, {"key", "COINS"}},                        // 18
                             {{"op", "get"}, {"path", "Canvas/RoomMenu/LoadingScene"}}, // 19
                             {{"op", "seconds"}, {"s", 2}},
                             {{"op", "scene"}}, // 21
                             {{"op", "quit"}}};
    std::string input;
    // The newline ends each command, so the child reads them one by one.
    for (auto& command : script) input += command.dump() + "\n";

    // The folder must outlive the run, as the profile in it is read again after the child has
    // ended.
    TempDir dir;
    auto result = runArena({"drive", "--profile", dir.file("F"), "--reachability", "none"}, input);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<json> answers;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
    // Makes the fixed indices below valid: a missing or extra answer would pair the checks with
    // the wrong commands.
    ASSERT_EQ(answers.size(), script.size()) << result.out;
    // Every command must have succeeded before its content is looked at, so a wrong path shows up
    // here with its index.
    for (std::size_t i = 0; i < answers.size(); ++i) ASSERT_TRUE(answers[i]["ok"].get<bool>()) << i << answers[i];

    EXPECT_EQ(answers[6]["text"], "") << "the e-mail was given";
    // Only the e-mail was filled in, so each of the two empty fields must show its own message.
    EXPECT_EQ(answers[7]["text"], "Password is obligatory");
    EXPECT_EQ(answers[8]["text"], "Username is obligatory");
    // The panel shows the whole price, not the shortfall: with 125 coins and a fee of 500 it reads
    // 500, not 375.
    EXPECT_EQ(answers[12]["text"], std::to_string(rooms[dear].GoldWaste)) << "the full fee";
    EXPECT_FALSE(answers[13]["active"].get<bool>());
    // The chosen room is stored even though it was refused; the paid room replaces it at answer
    // 17.
    EXPECT_EQ(answers[14]["value"], dear);
    EXPECT_EQ(answers[17]["value"], paid);
    // Also shows that the refused room took nothing, since the balance would otherwise be lower.
    EXPECT_EQ(answers[18]["value"], 25);
    EXPECT_TRUE(answers[19]["active"].get<bool>());
    EXPECT_EQ(answers[21]["buildIndex"], rooms[paid].scene) << "the paid room's play scene is loaded";
    // Read from the file after the child has exited, so this proves that the payment was saved and
    // not just held in memory. The stored text carries the value's type before the number.
    EXPECT_EQ(storedSetting(dir.file("F"), "COINS"), "int:25");
}

} // namespace
