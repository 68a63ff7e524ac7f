// The driver's `audio` tells what a person would have heard since the last ask: a shop button's
// click at the game time it was pressed, each play once.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using nlohmann::json;
using testing_support::runArena;

namespace {

// The plays of an `audio` answer as clip and time, the music left out.
json clipsOf(const json& answer) {
    json clips = json::array();
    for (const json& each : answer["played"])
        if (each["clip"].get<std::string>().rfind("music:", 0) != 0)
            clips.push_back({{"clip", each["clip"]}, {"time", each["time"]}});
    return clips;
}

std::vector<json> drive(const std::vector<json>& commands) {
    std::string input;
    for (const json& command : commands) input += command.dump() + "\n";
    auto result = runArena({"drive", "--profile", ":memory:"}, input);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::vector<json> answers;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
    return answers;
}

TEST(AudioDrive, EveryShopButtonPressedIsHeardAsAClickAtItsTimeAndToldOnce) {
    const json audio = {{"op", "audio"}};
    const std::string menu = "Canvas/Shops/ShopMenu/";
    auto answers = drive({{{"op", "until"}, {"scene", 1}, {"max", 600}},
                          audio,
                          {{"op", "click"}, {"path", menu + "OpenPistolShop"}},
                          audio,
                          {{"op", "frames"}, {"n", 30}},
                          {{"op", "click"}, {"path", "Canvas/Shops/PistolShop/Close"}},
                          {{"op", "click"}, {"path", menu + "OpenHairShop"}},
                          audio,
                          audio});
    ASSERT_EQ(answers.size(), 9u);
    for (const json& answer : answers) ASSERT_TRUE(answer.value("ok", false)) << answer;
    double openedAt = answers[0]["time"].get<double>();
    EXPECT_EQ(clipsOf(answers[3]), json::parse(R"([{"clip":"click","time":)" + json(openedAt).dump() + "}]"));
    json later = clipsOf(answers[7]);
    ASSERT_EQ(later.size(), 2u) << later;
    for (const json& each : later) {
        EXPECT_EQ(each["clip"], "click");
        EXPECT_DOUBLE_EQ(each["time"].get<double>(), answers[4]["time"].get<double>());
    }
    EXPECT_EQ(answers[8]["played"], json::array()) << "each play is told once";
}

TEST(AudioDrive, HelpListsTheAudioOp) {
    auto answers = drive({{{"op", "help"}}});
    ASSERT_EQ(answers.size(), 1u);
    bool listed = false;
    for (const json& op : answers[0]["ops"])
        listed = listed || (op["op"] == "audio" && op["form"] == R"({"op":"audio"})");
    EXPECT_TRUE(listed) << answers[0];
}

} // namespace
