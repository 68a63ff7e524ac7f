// The driver's `audio` tells what a person would have heard since the last ask: a shop button's
// click at the game time it was pressed, each play once, as loud as the sliders make it, with the
// music playing and the vibrations asked; `capture` writes the mixed sound to a WAV file.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

using nlohmann::json;
using testing_support::runArena;

namespace {

// The plays of an `audio` answer as clip and time, the music left out.
json clipsOf(const json& answer) {
    json clips = json::array();
    // rfind from position 0 can match only at the start, so this is a prefix test: "music:menu" is
    // dropped and "click" kept. Volume is left out so that clip and time can be compared exactly.
    for (const json& each : answer["played"])
        if (each["clip"].get<std::string>().rfind("music:", 0) != 0)
            clips.push_back({{"clip", each["clip"]}, {"time", each["time"]}});
    return clips;
}

// Runs one driver over all the commands and returns its parsed answers in order, so answers[i]
// belongs to commands[i] as long as each gets one line; the callers check the count before
// indexing. The in-memory profile carries nothing from test to test, and the end of input stands
// in for a quit.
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
    // The first audio, at index 1, takes away whatever was played during the start, so the one at
    // index 3 tells of the first click alone.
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
    // No frame runs between the "until" and the click, so the click carries the time of answer 0.
    // Dumping that double and parsing it again gives the same value, which makes exact comparison
    // possible.
    EXPECT_EQ(clipsOf(answers[3]), json::parse(R"([{"clip":"click","time":)" + json(openedAt).dump() + "}]"));
    json later = clipsOf(answers[7]);
    ASSERT_EQ(later.size(), 2u) << later;
    for (const json& each : later) {
        EXPECT_EQ(each["clip"], "click");
        // Both clicks follow the 30 frames with no frame between them, so they share the time of
        // answer 4.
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

TEST(AudioDrive, PlaysAreToldAtTheirSlidersVolumeWithTheMusicAndTheVibrationsAsked) {
    // The sliders are set before the menu is reached, so its music starts at 0.25 already.
    auto answers = drive({{{"op", "setpref"}, {"key", "EFFECTSVOLUME"}, {"type", "float"}, {"value", 0.5}},
                          {{"op", "setpref"}, {"key", "MUSICVOLUME"}, {"type", "float"}, {"value", 0.25}},
                          {{"op", "until"}, {"scene", 1}, {"max", 600}},
                          {{"op", "frames"}, {"n", 1}},
                          {{"op", "click"}, {"path", "Canvas/Shops/ShopMenu/OpenPistolShop"}},
                          {{"op", "audio"}}});
    ASSERT_EQ(answers.size(), 6u);
    const json& heard = answers[5];
    ASSERT_TRUE(heard.value("ok", false)) << heard;
    EXPECT_EQ(heard["music"], json::parse(R"({"track":"menu","volume":0.25})"));
    EXPECT_EQ(heard["volumes"], json::parse(R"({"music":0.25,"effects":0.5,"muted":false})"));
    // Nothing asked for audio earlier, so the list reaches back to the start: first the music,
    // then the click.
    ASSERT_EQ(heard["played"].size(), 2u) << heard;
    EXPECT_EQ(heard["played"][0]["clip"], "music:menu");
    // 0.25 and 0.5 are exact in binary, so no tolerance is needed.
    EXPECT_EQ(heard["played"][0]["volume"], 0.25);
    EXPECT_EQ(heard["played"][1]["clip"], "click");
    EXPECT_EQ(heard["played"][1]["volume"], 0.5);
    EXPECT_EQ(heard["vibrations"], json::array()) << "a desktop's click asks none";
}

// The WAV's 16-bit stereo samples, as -1 to 1.
std::vector<float> waveSamples(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples;
    // The samples are taken to follow a plain 44-byte header. Anything else gives an empty list,
    // which the caller's check of the size turns into a failure.
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 4) != "WAVE")
        return samples;
    // The low byte comes first: 0x00 0x40 is 0x4000, or 16384, about 0.5. Going through uint8_t
    // stops a negative char from spreading its sign into the high byte; the int16_t cast then
    // restores the sample's own sign, so 0xFF 0xFF is -1. An odd last byte is skipped.
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
        samples.push_back(float(std::int16_t(std::uint16_t(std::uint8_t(bytes[at])) |
                                             std::uint16_t(std::uint8_t(bytes[at + 1]) << 8))) /
                          32767.0f);
    return samples;
}

TEST(AudioDrive, ACaptureOfTheMenuIsHeardWithoutAGapAndUnderFullScale) {
    testing_support::TempDir dir;
    const std::string wave = dir.file("menu.wav");
    // A capture without "wave" starts recording, and one with it writes the file and ends the
    // recording. Between them lie 3 + 1 = 4 s, and the last capture has nothing left to write.
    auto answers = drive({{{"op", "until"}, {"scene", 1}, {"max", 600}},
                          {{"op", "capture"}},
                          {{"op", "seconds"}, {"s", 3}},
                          {{"op", "click"}, {"path", "Canvas/Shops/ShopMenu/OpenPistolShop"}},
                          {{"op", "seconds"}, {"s", 1}},
                          {{"op", "capture"}, {"wave", wave}},
                          {{"op", "capture"}, {"wave", wave}}});
    ASSERT_EQ(answers.size(), 7u);
    const json& written = answers[5];
    ASSERT_TRUE(written.value("ok", false)) << written;
    EXPECT_NEAR(written["seconds"].get<double>(), 4.0, 0.05);
    EXPECT_FALSE(answers[6].value("ok", true)) << "the capture ended with its file";
    std::vector<float> samples = waveSamples(wave);
    // 2 channels x 4 s x 44100 is 352800 samples, give or take 4410 for 0.05 s. It is an ASSERT
    // because a short list would let the loop over the windows pass without looking at anything.
    ASSERT_NEAR(double(samples.size()), 2 * 4.0 * 44100, 2 * 0.05 * 44100);
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    EXPECT_GT(peak, 0.05f) << "heard";
    EXPECT_LT(peak, 1.0f) << "never clipped";
    // Rounding to 16 bits moves a sample by about 0.00003, well inside the tolerance.
    EXPECT_NEAR(written["peak"].get<double>(), peak, 1e-3);
    // The music never falls silent: every 50 ms holds sound (after its first crossfade in).
    const std::size_t window = 2 * 2205;
    // 2205 samples on 2 channels are 50 ms. The start at 2 * 44100 skips the first second, and a
    // last piece shorter than a window is left out.
    for (std::size_t at = 2 * 44100; at + window <= samples.size(); at += window) {
        float loudest = 0.0f;
        for (std::size_t i = at; i < at + window; ++i) loudest = std::max(loudest, std::abs(samples[i]));
        ASSERT_GT(loudest, 0.002f) << "silent at " << double(at) / 2 / 44100 << " s";
    }
}

} // namespace
