// The menu's profile controls and displays driven through `arena drive`, as an automation script
// reaches them: the log-in button, the coin display and the level display.
#include "scenes/MenuProfile.h"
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

// Answers come back one per command in the order sent, so answers[i] belongs to script[i] and the
// checks below use fixed numbers. A command added in the middle of the script shifts each later
// number.
TEST(MenuDrive, TheLogInButtonTheCoinDisplayAndTheLevelDisplayWorkThroughTheDriver) {
    TempDir dir;
    // The two settings go in before the menu is loaded, so its displays start from them: with
    // LEVEL 3 the badge Level3 is on and Level2 is off. USERNAME is asked for only after the press
    // on the log-in button, which is what stores it.
    std::vector<json> script{
        {{"op", "setpref"}, {"key", "SKINSDATA"}, {"type", "string"}, {"value", "110000000000000"}},
        {{"op", "setpref"}, {"key", "LEVEL"}, {"type", "int"}, {"value", 3}},
        {{"op", "seconds"}, {"s", 2}}, // the boot scene hands over to the menu
        {{"op", "scene"}},
        {{"op", "get"}, {"path", "Canvas/LevelDisplay"}},
        {{"op", "get"}, {"path", "Canvas/LevelDisplay/Level2"}},
        {{"op", "get"}, {"path", "Canvas/LevelDisplay/Level3"}},
        {{"op", "click"}, {"path", "Canvas/LoginPanel/LoginButton"}},
        {{"op", "pref"}, {"key", "USERNAME"}},
        {{"op", "get"}, {"path", "Canvas/Username"}},
        {{"op", "setpref"}, {"key", "COINS"}, {"type", "int"}, {"value", 480}},
        {{"op", "get"}, {"path", "Canvas/CoinDisplay"}},
        {{"op", "frames"}, {"n", 1}},
        {{"op", "get"}, {"path", "Canvas/CoinDisplay"}},
        {{"op", "quit"}}};
    std::string input;
    // dump() without an indent writes no raw line break, so each command stays on one line of the
    // input.
    for (auto& command : script) input += command.dump() + "\n";

    auto result = runArena({"drive", "--profile", dir.file("F")}, input);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<json> answers;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
    // The count has to match before any answer is picked by number, or a reply cut short would be
    // read past its end.
    ASSERT_EQ(answers.size(), script.size()) << result.out;
    for (std::size_t i = 0; i < answers.size(); ++i) ASSERT_TRUE(answers[i]["ok"].get<bool>()) << answers[i];

    ASSERT_EQ(answers[3]["buildIndex"], 1) << "the menu is loaded";
    EXPECT_EQ(answers[4]["children"].size(), std::size_t(scenes::menuLevelBadges));
    EXPECT_FALSE(answers[5]["active"].get<bool>());
    EXPECT_TRUE(answers[6]["active"].get<bool>()) << "level 3 switches on its badge";
    EXPECT_EQ(answers[4]["fields"]["LevelUpdate"], (json{{"PC", "PlayFabLoginController"}, {"NextLevel", false}}))
        << "a behaviour's fields, a reference as the path of its object";
    EXPECT_EQ(answers[8]["value"], "玩家");
    EXPECT_EQ(answers[9]["text"], "玩家");
    // Answer 11 was asked straight after COINS became 480, with no frame run between, and answer
    // 13 after one frame.
    EXPECT_EQ(answers[11]["text"], "0") << "the display refreshes on the next frame, not at once";
    EXPECT_EQ(answers[13]["text"], "480");
    EXPECT_EQ(answers[13]["fields"]["UpdateMoney"],
              (json{{"MoneyText", "Canvas/CoinDisplay"}, {"UsernameText", nullptr}}));
    // The profile is read from its file once the process has ended, which shows that the name
    // outlives the run. The stored form carries the type before the value.
    EXPECT_EQ(storedSetting(dir.file("F"), "USERNAME"), "string:玩家");
}

// What an image draws reads through `get`: a card's picture by its item, a coin by the shape the
// screens make, a frame as a plain rectangle.
TEST(MenuDrive, AnImagesGetTellsThePictureOrShapeItDraws) {
    // The order of the rows counts: the answer for row i is compared with row i's sprite.
    const std::vector<std::pair<std::string, std::string>> images{
        {"Canvas/Shops/KnifeShop/Items/K01/Panel/PanelBuy/Title/Icon", "item/K01"},
        {"Canvas/CoinDisplay/CoinIcon", "icon/Coin"},
        {"Canvas/Shops/KnifeShop/Items/K01/Panel/PanelBuy/Price/Frame", ""},
    };
    // The menu must be loaded and the knife shop opened before the images are asked for. These two
    // commands take answers 0 and 1, hence the offset of 2 below.
    std::string input = "{\"op\":\"until\",\"scene\":1,\"max\":600}\n"
                        "{\"op\":\"click\",\"path\":\"Canvas/Shops/ShopMenu/OpenKnifeShop\"}\n";
    for (const auto& [path, sprite] : images) input += json{{"op", "get"}, {"path", path}}.dump() + "\n";
    auto result = runArena({"drive", "--profile", ":memory:"}, input);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<json> answers;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
    ASSERT_EQ(answers.size(), 2 + images.size()) << result.out;
    // An answer without a sprite field reads as null, which differs from "", so the frame's row
    // also demands that the field is there.
    for (std::size_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(answers[2 + i]["sprite"], images[i].second) << images[i].first << ": " << answers[2 + i];
}

} // namespace
