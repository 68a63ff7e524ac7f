// The boot scene driven through `arena drive` one frame at a time, as an automation script sees it:
// the bar's scale and the percentage text at each frame of the menu's load, then the menu.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;
using testing_support::runArena;

namespace {

// Steps the arena program through 40 single frames in one child process and checks the transcript
// afterwards. The script is built first and sent as one block of input, and its answers are parsed
// in the same order, so answer k belongs to command k. Each frame takes four commands, which makes
// 4 * i the base index of frame i, and three closing commands follow the last frame. The checks
// rest on that layout: a change to the script's order needs the same change in the indices.
constexpr int framesStepped = 40; // the menu takes 31 at 60 frames a second
const char barPath[] = "LoadingScreen/ProgressBar";
const char textPath[] = "LoadingScreen/PercentText";

std::vector<json> frameByFrameScript() {
    std::vector<json> script;
    for (int i = 0; i < framesStepped; ++i) {
        script.push_back({{"op", "frames"}, {"n", 1}});
        script.push_back({{"op", "get"}, {"path", barPath}});
        script.push_back({{"op", "get"}, {"path", textPath}});
        script.push_back({{"op", "log"}});
    }
    // The test reads the answers to these closing commands from the back: the scene at size - 3,
    // the login object at size - 2 and quit last.
    script.push_back({{"op", "scene"}});
    script.push_back({{"op", "get"}, {"path", "PlayFabLoginController"}});
    script.push_back({{"op", "quit"}});
    return script;
}

// A bare "%" counts as 0 because std::stoi throws on text that does not begin with a number. For
// "45%" it stops at the sign and gives 45.
int percentOf(const std::string& text) { return text == "%" ? 0 : std::stoi(text); }

TEST(BootDrive, TheBarAndTextRiseFrameByFrameNeverPastNinetyAndTheMenuFollows) {
    std::vector<json> script = frameByFrameScript();
    std::string input;
    for (auto& command : script) input += command.dump() + "\n";
    auto result = runArena({"drive", "--profile", ":memory:"}, input);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<json> answers;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
    // The fixed offsets below hold only if each command got exactly one answer line, so a mismatch
    // ends the test here.
    ASSERT_EQ(answers.size(), script.size()) << result.out;

    int loadingFrames = 0;
    int lastPercent = 0;
    for (int i = 0; i < framesStepped; ++i) {
        // For i = 2 the answer to frames is at 8, the bar at 9, the text at 10 and the log at 11.
        const json& bar = answers[std::size_t(4 * i + 1)];
        const json& text = answers[std::size_t(4 * i + 2)];
        if (!bar["ok"].get<bool>()) break; // the menu has replaced the boot scene
        ++loadingFrames;
        ASSERT_TRUE(text["ok"].get<bool>()) << text;
        std::vector<float> scale = bar["scale"].get<std::vector<float>>();
        ASSERT_EQ(scale.size(), 3u) << bar;
        EXPECT_FLOAT_EQ(scale[1], 0.9f) << "frame " << i + 1;
        EXPECT_FLOAT_EQ(scale[2], 1.0f) << "frame " << i + 1;
        std::string shown = text["text"].get<std::string>();
        ASSERT_EQ(shown.back(), '%') << "frame " << i + 1;
        int percent = percentOf(shown);
        EXPECT_LE(percent, 90) << "frame " << i + 1;
        EXPECT_GE(percent, lastPercent) << "frame " << i + 1;
        // Half a percent leaves room for rounding to a whole number: a scale of 0.874 is 87.4, and
        // "87%" lies 0.4 away from it.
        EXPECT_NEAR(percent, scale[0] * 100.0f, 0.5f) << "frame " << i + 1 << ": the text shows the bar";
        lastPercent = percent;
        EXPECT_EQ(answers[std::size_t(4 * i + 3)]["lines"], json::array()) << "the loading screen logs nothing";
    }
    EXPECT_EQ(percentOf(answers[2]["text"].get<std::string>()), 0) << "the load starts from an empty bar";
    EXPECT_GT(loadingFrames, 10) << "a person sees the bar move";
    // The two would be equal if the bar were still there after the last step, so this shows that
    // the scene changed within the script.
    EXPECT_LT(loadingFrames, framesStepped);
    EXPECT_GT(lastPercent, 80);

    const json& scene = answers[answers.size() - 3];
    EXPECT_EQ(scene["buildIndex"], 1) << scene;
    const json& store = answers[answers.size() - 2];
    ASSERT_TRUE(store["ok"].get<bool>()) << store;
    EXPECT_TRUE(store["activeInHierarchy"].get<bool>());
}

} // namespace
