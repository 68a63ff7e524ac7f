// The publisher bridge: off the device nothing native is called and callbacks hear ERROR at once;
// on the emulated device each operation makes its native calls, results arrive from the native
// thread, the channel decides interstitials, and bridge errors reach the caller.
#include <gtest/gtest.h>

#include "ads/NativeCallback.h"
#include "ads/Sdk.h"
#include "platform/native/NativeTestSupport.h"

namespace {

using namespace std::chrono_literals;
using Kelp::AdCallback;
using Kelp::AdState;
using Kelp::Channel;
using Kelp::Sdk;
using States = std::vector<AdState>;
using Calls = std::vector<std::string>;

// One row of a table that lets the same list of Sdk operations run off the device, on the emulated
// device and against missing native classes. Each environment is set up by a fixture or guard
// object, and the row says which native calls to expect in which order. Results of a request may
// arrive later on another thread, so the tests that listen collect them in a waitable log and wait
// before comparing.
struct Operation {
    const char* name;
    std::function<void()> run;
    Calls nativeCalls; // on the emulated device, channel NO
};

// Every operation, with an empty callback where it takes one.
const std::vector<Operation>& operations() {
    // An interstitial asks for the channel before it makes its request, hence two calls in those
    // rows. showMoreGame and getChannel make the channel's native call alone.
    static const std::vector<Operation> all = {
        {"showVideo", [] { Sdk::showVideo({}); }, {"showVideo"}},
        {"showBanner(callback)", [] { Sdk::showBanner([](AdState) {}); }, {"showBanner"}},
        {"showBanner()", [] { Sdk::showBanner(); }, {"showBanner"}},
        {"hideBanner", [] { Sdk::hideBanner(); }, {"hideBanner"}},
        {"showInter(callback)", [] { Sdk::showInter([](AdState) {}); }, {"jumpLeisureSubject", "showInter"}},
        {"showInter()", [] { Sdk::showInter(); }, {"jumpLeisureSubject", "showInter"}},
        {"hideInter", [] { Sdk::hideInter(); }, {"hideInter"}},
        {"showInterVideo(callback)", [] { Sdk::showInterVideo([](AdState) {}); }, {"showInterVideo"}},
        {"showInterVideo()", [] { Sdk::showInterVideo(); }, {"showInterVideo"}},
        {"showPrivacy", [] { Sdk::showPrivacy(); }, {"showPrivacy"}},
        {"showMoreGame", [] { Sdk::showMoreGame(); }, {"jumpLeisureSubject"}},
        {"clickBtnToAd", [] { Sdk::clickBtnToAd(); }, {"clickBtnToAd"}},
        {"getChannel", [] { (void)Sdk::getChannel(); }, {"jumpLeisureSubject"}},
    };
    return all;
}

using CallbackOperation = void (*)(AdCallback);
// The function pointer type selects the overload that takes a callback where the name also has one
// without parameters.
const std::pair<const char*, CallbackOperation> callbackOperations[] = {
    {"showVideo", Sdk::showVideo},
    {"showBanner", Sdk::showBanner},
    {"showInter", Sdk::showInter},
    {"showInterVideo", Sdk::showInterVideo},
};

// The log is captured by reference, so it must outlive every report; tests with native results
// wait until the emulated class is idle before their log goes out of scope.
AdCallback into(nativetest::WaitableLog<AdState>& log) {
    return [&log](AdState state) { log.add(state); };
}

// Off the device: no platform bound, then a bound desktop device.
class SdkOffDevice : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) engine::NativeRuntime::current().bindDevice(&desktop);
    }
    // The bound device is a member of this fixture, so the runtime must let go of it before the
    // fixture is destroyed.
    void TearDown() override { engine::NativeRuntime::current().bindDevice(nullptr); }
    engine::Device desktop;
};

INSTANTIATE_TEST_SUITE_P(Kelp, SdkOffDevice, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "DesktopDevice" : "NoDevice"; });

TEST_P(SdkOffDevice, CallbackOperationsAnswerErrorOnceBeforeReturning) {
    for (const auto& [name, operation] : callbackOperations) {
        SCOPED_TRACE(name);
        nativetest::WaitableLog<AdState> heard;
        operation(into(heard)); // a native call would throw: nothing native exists here
        // Compared without waiting: the answer has to be there when the operation returns, exactly
        // once and on the calling thread.
        EXPECT_EQ(heard.values(), States{AdState::ERROR});
        EXPECT_EQ(heard.threads(), std::vector{std::this_thread::get_id()});
    }
}

TEST_P(SdkOffDevice, EveryOtherOperationDoesNothingAndTheChannelIsNo) {
    for (const auto& operation : operations()) {
        SCOPED_TRACE(operation.name);
        // The row's native calls are not consulted here, since the operation only has to return
        // without throwing.
        EXPECT_NO_THROW(operation.run());
    }
    EXPECT_EQ(Sdk::getChannel(), Channel::NO);
}

class KelpSdkOnDevice : public ::testing::Test {
protected:
    // Declared before sdk, because members are initialised in this order and the reference is
    // taken from the device.
    nativetest::OnEmulatedDevice device;
    engine::EmulatedPublisherSdk& sdk = *device.sdk;
};

TEST_F(KelpSdkOnDevice, ShowVideoHearsShowSuccCloseFromTheNativeThread) {
    nativetest::WaitableLog<AdState> heard;
    Sdk::showVideo(into(heard));

    // Three reports are awaited first; waiting for idle then gives a surplus fourth one the chance
    // to show up in the comparison.
    ASSERT_TRUE(heard.waitFor(3));
    ASSERT_TRUE(sdk.waitUntilIdle(5s));
    EXPECT_EQ(heard.values(), (States{AdState::SHOW, AdState::SUCC, AdState::CLOSE}));
    for (const auto thread : heard.threads()) EXPECT_NE(thread, std::this_thread::get_id());
}

// The emulated class refuses any argument list but the right one, so a passing call also shows
// that requests hand over one callback proxy and the others pass nothing.
TEST_F(KelpSdkOnDevice, EachOperationMakesItsNativeCalls) {
    for (const auto& operation : operations()) {
        SCOPED_TRACE(operation.name);
        // The emulated class is shared by the whole loop, so the calls of the previous row are
        // cleared first.
        sdk.clearCalls();
        operation.run();
        EXPECT_EQ(sdk.calls(), operation.nativeCalls);
    }
}

TEST_F(KelpSdkOnDevice, ChannelIntegersMapToChannels) {
    // 3 and -1 stand for integers outside the known channels, which fall back to NO.
    const std::pair<std::int32_t, Channel> cases[] = {
        {0, Channel::NO}, {1, Channel::MI}, {2, Channel::OPPO}, {3, Channel::NO}, {-1, Channel::NO}};
    for (const auto& [integer, channel] : cases) {
        SCOPED_TRACE(integer);
        sdk.setChannel(integer);
        EXPECT_EQ(Sdk::getChannel(), channel);
    }
}

TEST_F(KelpSdkOnDevice, OnOppoShowInterAnswersSuccWithoutRequestingAnInterstitial) {
    sdk.setChannel(2);
    nativetest::WaitableLog<AdState> heard;
    Sdk::showInter(into(heard));
    // No wait is needed, as this answer comes on the calling thread before showInter returns.
    EXPECT_EQ(heard.values(), States{AdState::SUCC});
    EXPECT_EQ(heard.threads(), std::vector{std::this_thread::get_id()});
    Sdk::showInter();
    // One channel query for each of the two showInter calls and no request after either, so
    // nothing is pending.
    EXPECT_EQ(sdk.calls(), (Calls{"jumpLeisureSubject", "jumpLeisureSubject"}));
    EXPECT_TRUE(sdk.pending().empty());
}

TEST_F(KelpSdkOnDevice, ProxiesOfParameterlessOverloadsDropEveryResult) {
    // A manual plan holds each request back, so its proxy can be examined before any result is
    // delivered.
    for (const auto method : engine::EmulatedPublisherSdk::requestMethods) {
        sdk.setReportPlan(method, {.manual = true, .codes = {}, .spacing = 1ms});
    }
    Sdk::showBanner();
    Sdk::showInter();
    Sdk::showInterVideo();

    const auto pending = sdk.pending();
    // All three are requested, including the interstitial, because the channel is not set to OPPO
    // here.
    ASSERT_EQ(pending.size(), 3u);
    for (const auto& request : pending) {
        const auto* callback = dynamic_cast<const Kelp::NativeCallback*>(request.proxy.get());
        ASSERT_NE(callback, nullptr) << request.method;
        EXPECT_FALSE(callback->callbackAction) << request.method;
    }
    // Code 1 would be SUCC to a listener. It reaches all three proxies and is dropped there
    // without counting as a failed report.
    EXPECT_EQ(sdk.deliver(1).delivered, 3u);
    EXPECT_TRUE(sdk.reportFailures().empty());
}

TEST_F(KelpSdkOnDevice, WhatTheNativeSideReportsIsWhatTheCallbackHears) {
    struct Case {
        const char* label;
        std::vector<std::int32_t> reported;
        States heard;
    };
    // The empty plan never produces a report, so the loop waits for idle and not for a number of
    // results.
    const Case cases[] = {
        {"error only", {0}, {AdState::ERROR}},
        {"no fill", {}, {}},
        {"click before close", {2, 4, 1, 3}, {AdState::SHOW, AdState::CLICK, AdState::SUCC, AdState::CLOSE}},
        {"unknown codes dropped", {5, 1, -1}, {AdState::SUCC}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Set before the request, so that showVideo is answered with this row's codes.
        sdk.setReportPlan("showVideo", {.manual = false, .codes = c.reported, .spacing = 1ms});
        nativetest::WaitableLog<AdState> heard;
        Sdk::showVideo(into(heard));
        ASSERT_TRUE(sdk.waitUntilIdle(5s));
        EXPECT_EQ(heard.values(), c.heard);
    }
}

// Missing class, then a class without any method: the bridge's error reaches the caller
// unchanged, naming the first native method the operation calls.
TEST(KelpSdkNativeErrors, MissingNativeClassesAndMethodsReachTheCaller) {
    nativetest::OnAndroid android;
    const std::string cls(Sdk::nativeClassName);
    for (const bool registered : {false, true}) {
        // Lives for one pass of the outer loop: empty in the first, where the class is unknown,
        // and filled in the second with a class whose method table is empty.
        std::optional<engine::NativeClassRegistration> empty;
        if (registered)
            empty.emplace(android.runtime, cls,
                          std::make_shared<engine::NativeClassImpl>(engine::NativeClassImpl::MethodTable{}));
        for (const auto& operation : operations()) {
            SCOPED_TRACE(std::string(operation.name) + (registered ? " on an empty class" : " on no class"));
            try {
                operation.run();
                // Reached only when the operation returned normally; the failure is recorded and
                // the loop goes on with the next row.
                ADD_FAILURE() << "no error";
            } catch (const engine::NativeCallError& error) {
                EXPECT_EQ(error.owner(), cls);
                // For showInter this is jumpLeisureSubject: the channel query comes first, so its
                // error ends the operation before the request is made.
                EXPECT_EQ(error.method(), operation.nativeCalls.front());
            }
        }
    }
}

} // namespace
