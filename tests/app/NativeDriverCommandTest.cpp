// The driver's "native" command: a scripted session against the emulated device, and malformed
// commands that must answer an error and change nothing.
#include <gtest/gtest.h>

#include "app/NativeDriverCommand.h"
#include "platform/native/NativeTestSupport.h"

namespace {

using namespace engine;
using nativetest::OnEmulatedDevice;
using nativetest::publisherClass;
using nativetest::ResultProxy;
using nlohmann::json;
using Codes = std::vector<std::int32_t>;

// Feeds JSON commands to the emulated publisher SDK in the test's own process and compares the
// replies with what the SDK and the callers see. Ad requests go in through static calls on the
// publisher class, each with a ResultProxy that collects the result codes sent back. Commands set
// the channel and the report plans, deliver codes by hand, and read back calls, pending requests
// and failures. Each test holds its own OnEmulatedDevice, which has to stay alive as long as the
// SDK reference taken from it is used.
json run(EmulatedPublisherSdk& sdk, const char* line) { return runNativeCommand(sdk, json::parse(line)); }

TEST(NativeDriverCommand, AScriptedSessionSetsTheChannelDeliversByHandAndReadsBack) {
    OnEmulatedDevice device;
    auto& sdk = *device.sdk;
    EXPECT_EQ(run(sdk, R"({"op":"native","channel":2})"), json::parse(R"({"ok":true,"channel":2})"));
    // In manual mode requests stay pending until a deliver command sends them a code, which makes
    // the steps below independent of timing.
    EXPECT_EQ(run(sdk, R"({"op":"native","report":"manual"})"), json::parse(R"({"ok":true})"));
    // The call returns the channel number set by the first command.
    EXPECT_EQ(publisherClass().callStaticInt("jumpLeisureSubject", {}), 2);
    const auto video = std::make_shared<ResultProxy>();
    const auto inter = std::make_shared<ResultProxy>();
    publisherClass().callStatic("showVideo", {video});
    publisherClass().callStatic("showInter", {inter});

    EXPECT_EQ(run(sdk, R"({"op":"native","pending":true})")["pending"], json::parse(R"(["showVideo","showInter"])"));
    // The 2 counts the requests reached, one video and one inter; it is not the code, although
    // SHOW also arrives as code 2.
    EXPECT_EQ(run(sdk, R"({"op":"native","deliver":"SHOW"})")["delivered"], 2);
    // Code 1 leaves both requests pending, as SHOW did, so one request can receive several codes.
    EXPECT_EQ(run(sdk, R"({"op":"native","deliver":1,"pending":true})"),
              json::parse(R"({"ok":true,"delivered":2,"pending":["showVideo","showInter"]})"));
    // Code 3 ends the requests. The pending list in the same reply is already empty, so delivery
    // happens before the list is read.
    EXPECT_EQ(run(sdk, R"({"op":"native","deliver":3,"pending":true})")["pending"], json::array());
    EXPECT_EQ(video->codes.values(), (Codes{2, 1, 3}));
    EXPECT_EQ(inter->codes.values(), (Codes{2, 1, 3}));
    // The calls are read before they are cleared: this reply still lists them, in the order made,
    // and the next one is empty.
    EXPECT_EQ(run(sdk, R"({"op":"native","calls":true,"clearCalls":true})")["calls"],
              json::parse(R"(["jumpLeisureSubject","showVideo","showInter"])"));
    EXPECT_EQ(run(sdk, R"({"op":"native","calls":true})")["calls"], json::array());
}

TEST(NativeDriverCommand, ReportPlansApplyToOneMethodOrToEveryAdRequest) {
    OnEmulatedDevice device;
    auto& sdk = *device.sdk;
    // Names and plain numbers may be mixed in one plan: SUCC becomes 1, while 4 and -1 are kept as
    // given.
    EXPECT_TRUE(run(sdk, R"({"op":"native","method":"showVideo","report":["SUCC",4,-1],"delayMs":0})")["ok"]);
    EXPECT_EQ(sdk.reportPlan("showVideo").codes, (Codes{1, 4, -1}));
    EXPECT_EQ(sdk.reportPlan("showVideo").spacing, std::chrono::milliseconds(0));
    EXPECT_EQ(sdk.reportPlan("showBanner").codes, (Codes{2})); // untouched

    const auto proxy = std::make_shared<ResultProxy>();
    publisherClass().callStatic("showVideo", {proxy});
    // This plan is not manual, so the codes come without a deliver command; the test waits until
    // all three have arrived before comparing them.
    ASSERT_TRUE(proxy->codes.waitFor(3));
    EXPECT_EQ(proxy->codes.values(), (Codes{1, 4, -1}));

    // Without a method the plan goes to every request method and replaces the one set for
    // showVideo above. A report of none means not manual and no codes, while the delay is still
    // stored.
    EXPECT_TRUE(run(sdk, R"({"op":"native","report":"none","delayMs":20})")["ok"]);
    for (const auto method : EmulatedPublisherSdk::requestMethods) {
        EXPECT_EQ(sdk.reportPlan(method), (EmulatedPublisherSdk::ReportPlan{false, {}, std::chrono::milliseconds(20)}));
    }
    EXPECT_TRUE(run(sdk, R"({"op":"native","method":"showInter","report":["ERROR"]})")["ok"]);
    EXPECT_EQ(sdk.reportPlan("showInter").codes, (Codes{0}));
}

TEST(NativeDriverCommand, ReleaseAndFailuresReadBackWhatTheDeviceHolds) {
    OnEmulatedDevice device;
    auto& sdk = *device.sdk;
    run(sdk, R"({"op":"native","report":"manual"})");
    publisherClass().callStatic("showVideo", {std::make_shared<ResultProxy>()});
    // One command does all three, and the release comes first: the request it released is already
    // gone from the pending list of the same reply.
    EXPECT_EQ(run(sdk, R"({"op":"native","release":true,"pending":true,"failures":true})"),
              json::parse(R"({"ok":true,"released":1,"pending":[],"failures":[]})"));
}

TEST(NativeDriverCommand, MalformedCommandsAnswerAClearErrorAndChangeNothing) {
    OnEmulatedDevice device;
    auto& sdk = *device.sdk;
    // The plan's 5 ms spacing and the waiting request give the bad commands something to disturb:
    // a changed plan, a delivered code or a released request would show in the checks at the end.
    sdk.setReportPlan("showVideo", {.manual = true, .codes = {}, .spacing = std::chrono::milliseconds(5)});
    const auto proxy = std::make_shared<ResultProxy>();
    publisherClass().callStatic("showVideo", {proxy});
    const auto plansBefore = sdk.reportPlan("showVideo");
    const auto interBefore = sdk.reportPlan("showInter");

    struct Case {
        json command;
        // A piece of text the error must contain, usually the offending field or value, so that
        // the message tells the user what to correct.
        const char* errorMentions;
    };
    // Several cases join a valid channel with a bad field, such as channel 1 with deliver LATER.
    // The channel must still be 0 afterwards, so a command has to be checked as a whole before any
    // part is applied. The value 4294967296 is one more than 32 bits can hold and would wrap to 0
    // if it were cut down.
    const std::vector<Case> cases = {
        {json::array(), "object"},
        {json(5), "object"},
        {json("native"), "object"},
        {json::parse(R"({"op":"tap","channel":1})"), "op"},
        {json::parse(R"({"op":"native","chanel":1})"), "chanel"},
        {json::parse(R"({"op":"native","channel":"2","deliver":1})"), "channel"},
        {json::parse(R"({"op":"native","channel":1.5})"), "channel"},
        {json::parse(R"({"op":"native","channel":4294967296})"), "channel"},
        {json::parse(R"({"op":"native","channel":1,"report":"sometimes"})"), "report"},
        {json::parse(R"({"op":"native","report":["SHOW","NOPE"]})"), "NOPE"},
        {json::parse(R"({"op":"native","report":[true]})"), "report"},
        {json::parse(R"({"op":"native","method":"hideBanner","report":"manual"})"), "method"},
        {json::parse(R"({"op":"native","method":7,"report":"manual"})"), "method"},
        {json::parse(R"({"op":"native","method":"showInter"})"), "method"},
        {json::parse(R"({"op":"native","report":"none","delayMs":-1})"), "delayMs"},
        {json::parse(R"({"op":"native","report":"none","delayMs":600000})"), "delayMs"},
        {json::parse(R"({"op":"native","channel":1,"deliver":"LATER"})"), "LATER"},
        {json::parse(R"({"op":"native","deliver":null})"), "deliver"},
        {json::parse(R"({"op":"native","channel":1,"calls":"yes"})"), "calls"},
        {json::parse(R"({"op":"native","release":1})"), "release"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.dump());
        const auto answer = runNativeCommand(sdk, c.command);
        EXPECT_EQ(answer["ok"], false);
        // Stops before the text is read, since taking a string from another JSON type throws.
        ASSERT_TRUE(answer["error"].is_string());
        EXPECT_NE(answer["error"].get<std::string>().find(c.errorMentions), std::string::npos) << answer["error"];
    }
    // Checked once after all the cases, so a change made by any one of them is caught, though not
    // which one made it.
    EXPECT_EQ(sdk.channel(), 0);
    EXPECT_EQ(sdk.reportPlan("showVideo"), plansBefore);
    EXPECT_EQ(sdk.reportPlan("showInter"), interBefore);
    // The request made at the start is still waiting and its proxy has received no code, so no
    // deliver or release among the cases took effect.
    EXPECT_EQ(sdk.pending().size(), 1u);
    EXPECT_TRUE(proxy->codes.values().empty());
}

} // namespace
