// Every message that quotes text from outside (a command-line value, a profile's path, a strings.toml
// key, a driver command's field) writes its control characters as escapes: a terminal escape in a
// value cannot act on the terminal that shows the message, and a newline cannot forge a second line.
#include "app/Driver.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

using testing_support::runArena;
using testing_support::TempDir;

namespace {

constexpr const char* hostile = "\x1b[2J\x07\r\xc2\x9b"; // clear screen, bell, carriage return, C1 CSI

// The control characters left in text meant for a terminal: any below a space but the line ends,
// DEL, and the C1 controls as UTF-8.
std::string controlsIn(const std::string& text) {
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        bool c1 = byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                  static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        if ((byte < 0x20 && byte != '\n') || byte == 0x7f || c1) found += std::to_string(byte) + " ";
    }
    return found;
}

TEST(OutsideTextEscapes, RefusedCommandLineValuesAreQuotedWithEscapes) {
    const std::string value = std::string("x") + hostile;
    const std::vector<std::vector<std::string>> commands{
        {"run", "--culture", value},    {"run", "--size", "10x10" + value},
        {"autoplay", "--skill", value}, {"run", "--seconds", value},
        {"run", "--seed", value},       {"run", "--platform", value},
        {"run", "--content", value},    {"run", value},
    };
    for (const auto& args : commands) {
        auto result = runArena(args);
        EXPECT_EQ(result.exitCode, 2) << args[1];
        EXPECT_EQ(controlsIn(result.err), "") << args[1] << ": " << result.err;
        EXPECT_NE(result.err.find("\\x1b[2J\\x07\\r\\u009b"), std::string::npos) << args[1] << ": " << result.err;
    }
}

TEST(OutsideTextEscapes, AProfilesPathIsQuotedWithEscapes) {
    TempDir dir;
    const std::string profile = dir.file(std::string("odd") + hostile + "\nname");
    std::ofstream(profile) << std::string(2000, 'z'); // no database: it is set aside, with a message
    auto result = runArena({"run", "--seconds", "0", "--profile", profile});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("could not be read"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("odd\\x1b[2J\\x07\\r\\u009b\\nname"), std::string::npos) << result.err;
    EXPECT_EQ(controlsIn(result.err), "") << result.err;
}

TEST(OutsideTextEscapes, AStringsTableKeyIsQuotedWithEscapes) {
    TempDir dir;
    std::ofstream(dir.file("strings.toml")) << "[en]\n\"Canvas/\\u001b[2J\\r\" = \"Go\"\n";
    auto result = runArena({"run", "--seconds", "0", "--profile", dir.file("F"), "--content", dir.path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("Canvas/\\x1b[2J\\r: no scene has an object at this path"), std::string::npos)
        << result.err;
    EXPECT_EQ(controlsIn(result.err), "") << result.err;
}

TEST(OutsideTextEscapes, ADriverErrorQuotesTheCommandsTextWithEscapes) {
    app::SessionOptions options;
    options.profile = ":memory:";
    std::ostringstream messages;
    app::GameSession session(options, messages);
    app::Driver driver(session);
    driver.answer(R"({"op":"frames","n":1})");
    const std::vector<std::string> commands{
        R"({"op":"get","path":"Canvas/\u001b[2J\u009b"})",
        R"({"op":"fly\u001b[2J\u009b"})",
        R"({"op":"until","path":"\u001b[2J\u009b","active":true,"max":1})",
    };
    for (const auto& command : commands) {
        nlohmann::json reply = driver.answer(command);
        ASSERT_EQ(reply["ok"], false) << command;
        const std::string error = reply["error"];
        EXPECT_EQ(controlsIn(error), "") << error;
        EXPECT_NE(error.find("\\x1b[2J\\u009b"), std::string::npos) << error;
    }
}

TEST(OutsideTextEscapes, AScreenshotsNameIsQuotedWithEscapes) {
    TempDir dir;
    const std::string shot = dir.file(std::string("shot") + hostile + ".png");
    std::filesystem::create_directory(shot); // a folder stands at the name: refused
    auto result = runArena({"play", "--profile", ":memory:", "--screenshot", shot, "--frames", "1"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("shot\\x1b[2J\\x07\\r\\u009b.png could not be written"), std::string::npos)
        << result.err;
    EXPECT_EQ(controlsIn(result.err), "") << result.err;
}

TEST(OutsideTextEscapes, ABadLineOfACommandsFileIsQuotedWithEscapes) {
    TempDir dir;
    std::ofstream(dir.file("commands")) << "not json " << hostile << "\n";
    auto result = runArena({"play", "--profile", ":memory:", "--screenshot", dir.file("shot.png"), "--frames", "1",
                            "--commands", dir.file("commands")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("not json \\x1b[2J\\x07\\r\\u009b failed"), std::string::npos) << result.err;
    EXPECT_EQ(controlsIn(result.err), "") << result.err;
}

} // namespace
