// The menu's rewards driven through `arena drive` on the emulated Android device, as an automation
// script reaches them: the four coin packs paid by the publisher's video, and the ad network's
// rewarded video with its gain panel.
#include "ads/RewardedVideo.h"
#include "support/DriverCommands.h"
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

// Runs the script on the Android platform; every answer must be ok.
std::vector<json> drive(const std::string& profile, const std::vector<json>& script) {
    // The checks here are EXPECTs because gtest's ASSERT macros return without a value and cannot
    // stand in a function that answers one. A wrong count therefore does not stop the caller, and
    // each test asserts the size again before it indexes.
    std::string input;
    for (auto& command : script) input += command.dump() + "\n";
    auto result = runArena({"drive", "--profile", profile, "--platform", "android"}, input);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::vector<json> answers;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
    EXPECT_EQ(answers.size(), script.size()) << result.out;
    for (std::size_t i = 0; i < answers.size(); ++i)
        EXPECT_TRUE(answers[i]["ok"].get<bool>()) << "command " << i << ": " << script[i] << " -> " << answers[i];
    return answers;
}

json frames(int n) { return {{"op", "frames"}, {"n", n}}; }
using testing_support::click;
using testing_support::get;
using testing_support::pref;
json nativeDeliver(const char* code) { return {{"op", "native"}, {"deliver", code}}; }
// The fields are taken by value, so "op" is added to a copy and the callers name only what
// differs.
json adnetwork(json fields) {
    fields["op"] = "adnetwork";
    return fields;
}
const json menu = {{"op", "seconds"}, {"s", 2}}; // the boot scene hands over to the menu
const json logLines = {{"op", "log"}};

// The packs are bought one after another in one profile, so the coins add up: 1000, then 6000,
// 16000 and 116000.
TEST(RewardsDrive, EachPackButtonGrantsItsCoinsATenthOfASecondAfterSuccAndNothingElseDoes) {
    TempDir dir;
    struct Pack {
        const char* id;
        int total; // coins after its grant
        int saveNoNet;
        std::vector<std::string> log;
    };
    // Each total includes the packs above it, so a new row or another order changes the totals
    // below it, the figure in the last row's log and the 116000 checked at the end.
    const Pack packs[] = {{"gold1000", 1000, 1, {}},
                          {"gold5000", 6000, 1, {}},
                          {"gold10000", 16000, 1, {}},
                          {"gold100000", 116000, 0, {"SETADO", "116000"}}};
    // Manual reports are switched on before the menu starts, ahead of the first press, so that the
    // test itself delivers each code.
    std::vector<json> script{{{"op", "native"}, {"report", "manual"}}, menu, click("Canvas/OpenCoinPanel")};
    // These hold the places of the answers to check, noted while the script grows, so a longer
    // round needs no recounting by hand.
    std::vector<std::size_t> before, after, saveNoNet, log;
    for (const Pack& pack : packs) {
        // At 60 frames a second 0.1 s is 6 frames: the coins are read after the sixth and again
        // after one more. CLOSE comes right behind SUCC, so the grant must survive the video's
        // closing during the wait.
        script.insert(script.end(), {logLines, click("Canvas/CoinPanel/" + std::string(pack.id)), nativeDeliver("SUCC"),
                                     nativeDeliver("CLOSE"), frames(6), pref("COINS"), frames(1)});
        // The last two commands inserted are the reading of COINS and one frame, so the reading
        // stands two from the end.
        before.push_back(script.size() - 2);
        script.push_back(pref("COINS"));
        after.push_back(script.size() - 1);
        script.push_back(pref("SAVENONET"));
        saveNoNet.push_back(script.size() - 1);
        script.push_back(logLines);
        log.push_back(script.size() - 1);
    }
    // SHOW and CLICK are each followed by a CLOSE before the next press, while CLOSE and ERROR go
    // without one. The code is wrapped in std::string because comparing two char pointers with !=
    // would compare addresses, not letters.
    for (const char* code : {"CLOSE", "ERROR", "SHOW", "CLICK"}) {
        script.insert(script.end(), {click("Canvas/CoinPanel/gold1000"), nativeDeliver(code)});
        if (std::string(code) != "CLOSE" && std::string(code) != "ERROR") script.push_back(nativeDeliver("CLOSE"));
    }
    // Thirty frames are half a second, five times the delay of a grant, so a late one would show
    // in the coins read next. The second half repeats the press with the platform switched to
    // desktop.
    script.insert(script.end(), {frames(30),
                                 pref("COINS"),
                                 {{"op", "device"}, {"platform", "desktop"}},
                                 click("Canvas/CoinPanel/gold100000"),
                                 frames(30),
                                 pref("COINS"),
                                 {{"op", "quit"}}});

    auto answers = drive(dir.file("F"), script);
    ASSERT_EQ(answers.size(), script.size());
    // A new profile starts with no coins, so the first pack is compared with 0 and each later one
    // with the total before it.
    int previous = 0;
    for (std::size_t i = 0; i < std::size(packs); ++i) {
        SCOPED_TRACE(packs[i].id);
        EXPECT_EQ(answers[before[i]]["value"], previous) << "nothing yet one frame before 0.1 s";
        EXPECT_EQ(answers[after[i]]["value"], packs[i].total);
        EXPECT_EQ(answers[saveNoNet[i]]["value"], packs[i].saveNoNet) << "offline save, then the plain one for 100000";
        EXPECT_EQ(answers[log[i]]["lines"], packs[i].log);
        previous = packs[i].total;
    }
    // Counted from the end, quit is the last answer, the desktop coins stand at size - 2 and the
    // coins after the four codes at size - 6.
    EXPECT_EQ(answers[answers.size() - 6]["value"], 116000) << "CLOSE, ERROR, SHOW and CLICK grant nothing";
    EXPECT_EQ(answers[answers.size() - 2]["value"], 116000) << "off the device nothing is granted";
    EXPECT_EQ(storedSetting(dir.file("F"), "COINS"), "int:116000");
    EXPECT_EQ(storedSetting(dir.file("F"), "LEVEL"), "int:1") << "the offline save writes the level";
}

// The panel is already enabled when the menu starts, so the first state shows one load. Closing
// and opening it again starts a second load and a new wait of 8 s, which is 480 frames at 60 a
// second.
TEST(RewardsDrive, TheAdNetworkVideoLoadsOnEnableAndPaysAHundredPerReward) {
    TempDir dir;
    const std::string unit = Kelp::RewardedVideo::defaultRewardID;
    std::vector<json> script{menu,
                             adnetwork({{"state", true}}),
                             click("Canvas/Reward/Close"),
                             click("Canvas/OpenReward"), // enabled again now
                             frames(479),
                             get("Canvas/Reward/RewardObject"),
                             frames(1),
                             get("Canvas/Reward/RewardObject"), // 8 s after the enable
                             adnetwork({{"state", true}}),
                             click("Canvas/Reward/ShowRewardedVideo"),
                             frames(1),
                             pref("COINS"),
                             get("Canvas/GainGoldPanel"),
                             click("Canvas/GainGoldPanel/Close"),
                             adnetwork({{"deliver", "rewarded"}}),
                             frames(1),
                             pref("COINS"),
                             get("Canvas/GainGoldPanel"),
                             click("Canvas/GainGoldPanel/Close"),      // the panel covers the card until then
                             click("Canvas/Reward/ShowRewardedVideo"), // the video was closed: nothing is loaded
                             frames(60),
                             adnetwork({{"state", true}}),
                             click("Canvas/Reward/Close"),
                             click("Canvas/OpenReward"),
                             adnetwork({{"state", true}}),
                             {{"op", "quit"}}};

    auto answers = drive(dir.file("F"), script);
    ASSERT_EQ(answers.size(), script.size());
    json first = answers[1]["state"];
    EXPECT_EQ(first["applicationId"], Kelp::RewardedVideo::defaultAppID);
    EXPECT_EQ(first["loads"], json::array({unit}));
    // After 479 frames the object is still active, and the 480th switches it off. The two readings
    // pin the delay to a single frame.
    EXPECT_TRUE(answers[5]["active"].get<bool>());
    EXPECT_FALSE(answers[7]["active"].get<bool>());
    json reopened = answers[8]["state"];
    EXPECT_EQ(reopened["loads"], json::array({unit, unit}));
    EXPECT_EQ(reopened["handlers"], json::parse(R"({"rewarded":1,"closed":1,"failedToLoad":1})"))
        << "one set of handlers however often the panel opened";
    // The first hundred comes from the press on the button. The second comes from a reward
    // delivered by the script with no new show, so the payment follows the reward and not the
    // press.
    EXPECT_EQ(answers[11]["value"], 100);
    EXPECT_TRUE(answers[12]["active"].get<bool>());
    EXPECT_EQ(answers[16]["value"], 200);
    EXPECT_TRUE(answers[17]["active"].get<bool>());
    // The button was pressed twice but the video shown once: the second press found nothing
    // loaded. The 60 frames before this state leave a second for an unwanted load to turn up.
    EXPECT_EQ(answers[21]["state"]["shows"], 1);
    EXPECT_EQ(answers[21]["state"]["loads"].size(), 2u) << "nothing new is loaded after the close";
    EXPECT_EQ(answers[24]["state"]["loads"].size(), 3u) << "the next enable loads again";
    EXPECT_EQ(storedSetting(dir.file("F"), "COINS"), "int:200");
}

// Filling is set to manual before the menu starts, so the panel's load stays unanswered until the
// script acts. Both ways start from an active RewardObject and must end with it hidden and no
// video shown.
TEST(RewardsDrive, AFailedLoadOrAPressWithNothingLoadedHidesRewardObject) {
    // The failure is given one frame to take effect, while the forced press must hide the object
    // at once.
    const std::vector<json> ways[] = {
        {adnetwork({{"answer", "failure"}}), frames(1)},
        // The cover "Looking for a video" lies over the button while nothing is loaded, so no finger
        // reaches it: the press is forced, as only a script can make it.
        {{{"op", "click"}, {"path", "Canvas/Reward/ShowRewardedVideo"}, {"force", true}}},
    };
    for (const auto& way : ways) {
        TempDir dir;
        std::vector<json> script{adnetwork({{"fill", "manual"}}), menu, get("Canvas/Reward/RewardObject")};
        script.insert(script.end(), way.begin(), way.end());
        // The two ways differ in length, so the closing answers are found from the end: the object
        // at size - 3 and the state at size - 2. script[3] is the first command of the way and
        // tells in a failure message which one ran.
        script.insert(script.end(),
                      {get("Canvas/Reward/RewardObject"), adnetwork({{"state", true}}), {{"op", "quit"}}});
        auto answers = drive(dir.file("F"), script);
        ASSERT_EQ(answers.size(), script.size());
        EXPECT_TRUE(answers[2]["active"].get<bool>()) << script[3];
        EXPECT_FALSE(answers[answers.size() - 3]["active"].get<bool>()) << script[3];
        EXPECT_EQ(answers[answers.size() - 2]["state"]["shows"], 0);
    }
}

} // namespace
