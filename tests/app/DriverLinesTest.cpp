// Driver lines that are hostile in their shape: nested too deeply, too long, or carrying an id
// that a double cannot hold. Each gets an answer and the driver goes on.
#include "app/CommandText.h"
#include "app/Driver.h"
#include "app/LineChannel.h"
#include "platform/core/PrintableText.h"
#include "support/ChildProcess.h"
#include "support/DrivenSession.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sstream>
#include <thread>
#include <unistd.h>

using nlohmann::json;
using testing_support::runArena;
using testing_support::TempDir;

namespace {

std::string nested(int depth, const std::string& inside = "") {
    return std::string(std::size_t(depth), '[') + inside + std::string(std::size_t(depth), ']');
}

struct DriverLines : testing_support::DrivenSession {};

TEST_F(DriverLines, ALineNestedPastTheLimitIsRefusedInEveryFieldAndBracketsInTextsDoNotCount) {
    struct Case {
        std::string line;
        bool refused;
    };
    const Case cases[] = {
        {R"({"op":"scene","id":)" + nested(63) + "}", false}, // 64 levels with the command itself
        {R"({"op":"scene","id":)" + nested(64) + "}", true},
        {R"({"op":"scene","id":)" + nested(100000) + "}", true},
        {R"({"op":"scene","other":{"a":)" + nested(70) + "}}", true},
        {nested(200000), true},
        {R"({"op":"scene","id":")" + std::string(1000, '[') + R"("})", false},
        {R"({"op":"scene","id":"\")" + std::string(1000, '{') + R"("})", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.line.substr(0, 60));
        std::string answer = driver.answerLine(each.line);
        json reply = json::parse(answer);
        if (each.refused) {
            EXPECT_EQ(reply, (json{{"ok", false}, {"error", "the line nests deeper than 64 levels"}}));
        } else {
            EXPECT_EQ(reply["ok"], true);
            EXPECT_TRUE(reply.contains("id"));
        }
    }
}

// The answer's "id" is the command's own text for it, whatever it holds.
TEST_F(DriverLines, AnIdComesBackExactlyAsItWasWritten) {
    struct Case {
        std::string idText;
        std::string echoed;
    };
    const Case cases[] = {
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"-98765432109876543210", "-98765432109876543210"},
        {"1.0", "1.0"},
        {"1E2", "1E2"},
        {"0.1000000000000000055511151231257827", "0.1000000000000000055511151231257827"},
        {R"("a\u0041")", R"("a\u0041")"},
        {"  [1, 2,{\"b\" : null}]  ", "[1, 2,{\"b\" : null}]"},
        {"{\"id\":5,\"x\":\"}\"}", "{\"id\":5,\"x\":\"}\"}"},
        {"1E400", "1E400"}, // beyond a double's range
        {"-1e999", "-1e999"},
        {" 1" + std::string(400, '0') + " ", "1" + std::string(400, '0')},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.idText);
        std::string answer = driver.answerLine(R"({"op":"scene","id":)" + each.idText + "}");
        EXPECT_NE(answer.find("\"id\":" + each.echoed + ","), std::string::npos) << answer;
        // The parser here refuses a number beyond a double's range, which JSON's grammar allows.
        EXPECT_TRUE(json::accept(app::withNumberIdAsZero(answer).value_or(answer))) << answer;
    }
    // The key may be spelt with escapes or come first.
    EXPECT_EQ(driver.answerLine(R"({"\u0069d":12345678901234567890123,"op":"scene"})"),
              R"({"buildIndex":-1,"id":12345678901234567890123,"name":"","ok":true})");
    EXPECT_EQ(driver.answerLine(R"({"op":"fly","id":99999999999999999999})"),
              R"({"error":"unknown op \"fly\"; {\"op\":\"help\"} lists them","id":99999999999999999999,"ok":false})");
}

// A line is one JSON object and nothing more: what follows a NUL byte, or a key given a second time
// (the parser would keep the last), would pass unseen. Such a line carries nothing out.
TEST_F(DriverLines, ALineWithANulByteOrAKeyGivenTwiceIsRefused) {
    using namespace std::string_literals;
    struct Case {
        std::string line;
        std::string error; // empty: the line is a command
    };
    const Case cases[] = {
        {"{\"op\":\"scene\"}\0garbage"s, "the line is not JSON: it holds a NUL byte"},
        {"{\"op\":\"quit\",\"id\":\"a\0b\"}"s, "the line is not JSON: it holds a NUL byte"},
        {R"({"op":"scene","op":"quit"})", R"(a command is one JSON object: the key "op" is given twice)"},
        {R"({"op":"scene","\u006fp":"quit"})", R"(the key "op" is given twice)"},
        {R"({"id":1,"op":"quit","id":22222222222222222222222})", R"(the key "id" is given twice)"},
        {R"({"op":"quit","touches":[{"x":1,"y":2,"x":3}]})", R"(the key "x" is given twice)"},
        {R"({"op":"quit","a":{"b":1},"a":2})", R"(the key "a" is given twice)"},
        {R"({"op":"scene","a":{"op":1},"b":[{"a":1},{"a":2}]})", ""}, // one key in each object
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(engine::printable(each.line));
        json reply = json::parse(driver.answerLine(each.line));
        if (each.error.empty()) {
            EXPECT_EQ(reply["ok"], true) << reply;
        } else {
            EXPECT_EQ(reply["ok"], false);
            EXPECT_NE(reply.value("error", "").find(each.error), std::string::npos) << reply;
            EXPECT_FALSE(reply.contains("id")) << reply;
        }
        EXPECT_FALSE(driver.quitRequested());
    }
}

// A line that is no JSON is answered as such, however its keys and colons fall.
TEST_F(DriverLines, ALineWhoseColonsHaveNoKeysIsAnsweredAsNotJson) {
    for (const char* line : {R"({1:2})", R"({:1E400})", "{\"id\":1E400:3}", R"({"\u0069d":1[[[]]]})", R"({":1E400})",
                             R"({":"id":1E400})", R"({[]:1E400,"id":1E400})"}) {
        SCOPED_TRACE(line);
        json answer = json::parse(driver.answerLine(line));
        EXPECT_EQ(answer["ok"], false);
    }
}

// Every op takes "id" beside its own fields.
TEST_F(DriverLines, EveryOpTakesAnId) {
    driver.answer(R"({"op":"device","platform":"android"})");
    json ops = driver.answer(R"({"op":"help"})")["ops"];
    ASSERT_FALSE(ops.empty());
    for (const json& each : ops) {
        if (each["op"] == "quit") continue;
        json reply = driver.answer(json{{"op", each["op"]}, {"id", 7}}.dump());
        EXPECT_EQ(reply["id"], 7) << each;
        EXPECT_EQ(reply.value("error", "").find("\"id\""), std::string::npos) << each << " -> " << reply;
    }
}

// Numbers that pass as finite doubles but would be infinite as floats, or whose sums and squares
// would be, are refused: no infinity or NaN reaches a camera, a transform or the input.
TEST_F(DriverLines, InputNumbersBeyondTheScreensRangeAreRefused) {
    for (const char* line : {R"({"op":"axis","axis":"Mouse X","value":1e300})",
                             R"({"op":"axis","axis":"Mouse X","value":3e38})",
                             R"({"op":"axis","axis":"Mouse X","value":-1000001})",
                             R"({"op":"touch","touches":[{"x":3e38,"y":0},{"x":-3e38,"y":0}]})",
                             R"({"op":"touch","touches":[{"x":1,"y":2,"dx":1e300}]})",
                             R"({"op":"touch","touches":[{"x":1,"y":2,"dy":-1e39}]})"}) {
        json reply = driver.answer(line);
        EXPECT_EQ(reply["ok"], false) << line;
        EXPECT_NE(reply.value("error", "").find("from -1000000 to 1000000"), std::string::npos) << reply;
    }
    EXPECT_EQ(driver.answer(R"({"op":"axis","axis":"Mouse X","value":-1000000})")["value"], -1000000.0);
}

// A refused point is told as short as its numbers can be written, not in hundreds of digits.
TEST_F(DriverLines, APointOffTheScreenIsToldInShortNumbers) {
    driver.answer(R"({"op":"frames","n":0})");
    const std::pair<const char*, const char*> cases[] = {
        {R"({"op":"tap","x":1e308,"y":0})", "the point (1e+308, 0) is off the 1920x1080 screen"},
        {R"({"op":"tap","x":-0.1,"y":2.5e-300})", "the point (-0.1, 2.5e-300) is off the 1920x1080 screen"},
        {R"({"op":"drag","x0":1,"y0":1,"x1":1920.25,"y1":1})", "the point (1920.25, 1) is off the 1920x1080 screen"},
    };
    for (const auto& [line, error] : cases) EXPECT_EQ(driver.answer(line)["error"], error) << line;
    EXPECT_EQ(driver.answer(R"({"op":"touch","touches":[{"x":1000000,"y":-1000000}]})")["touchCount"], 1);
}

// Lines through a pipe into a channel whose lines may be at most 16 bytes.
std::vector<app::LineChannel::Line> linesThrough(const std::vector<std::string>& pieces) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
    std::thread writer([&] {
        for (const std::string& piece : pieces) {
            std::size_t done = 0;
            while (done < piece.size()) {
                ssize_t put = write(ends[1], piece.data() + done, piece.size() - done);
                if (put <= 0) break;
                done += std::size_t(put);
            }
        }
        close(ends[1]);
    });
    app::LineChannel channel(ends[0], -1, 16);
    std::vector<app::LineChannel::Line> lines;
    while (auto line = channel.readLine()) lines.push_back(*line);
    writer.join();
    close(ends[0]);
    return lines;
}

TEST(LineChannel, ALineLongerThanTheLimitIsOneTooLongLineAndTheNextLinesComeThroughWhole) {
    std::string huge(200000, 'x');
    auto lines = linesThrough({"short\n", std::string(17, 'a') + "\nnext\n", huge.substr(0, 70000),
                               huge.substr(70000) + "\nafter\n", std::string(16, 'b') + "\n", "last"});
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].text, "short");
    EXPECT_TRUE(lines[1].tooLong);
    EXPECT_EQ(lines[2].text, "next");
    EXPECT_TRUE(lines[3].tooLong);
    EXPECT_EQ(lines[3].text, "");
    EXPECT_EQ(lines[4].text, "after");
    EXPECT_FALSE(lines[4].tooLong);
    EXPECT_EQ(lines[5].text, std::string(16, 'b')) << "a line of exactly the limit is a line";
    EXPECT_EQ(lines[6].text, "last");
    auto ending = linesThrough({"one\n", huge});
    ASSERT_EQ(ending.size(), 2u) << "a too long last line without an end is refused once";
    EXPECT_TRUE(ending[1].tooLong);
}

TEST(ArenaDrive, ALineOfFiveMegabytesGetsAnErrorAnswerAndTheDriverGoesOn) {
    TempDir dir;
    std::string line = R"({"op":"setpref","key":"K","type":"string","value":")" + std::string(5 << 20, 'v') + "\"}";
    auto result = runArena({"drive", "--profile", dir.file("F")}, line + "\n{\"op\":\"scene\",\"id\":2}\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "{\"error\":\"the line is longer than 4194304 bytes; it was skipped\",\"ok\":false}\n"
                          "{\"buildIndex\":-1,\"id\":2,\"name\":\"\",\"ok\":true}\n");
}

} // namespace
