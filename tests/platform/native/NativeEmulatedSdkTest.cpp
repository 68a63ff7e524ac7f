// The emulated device's publisher class: which calls it accepts, how it reports to the proxies
// it holds (planned, by hand, not at all), when it lets them go, and a clean shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/native/NativeTestSupport.h"

namespace {

using namespace engine;
using namespace std::chrono_literals;
using nativetest::OnEmulatedDevice;
using nativetest::publisherClass;
using nativetest::ResultProxy;
using Plan = EmulatedPublisherSdk::ReportPlan;
using Codes = std::vector<std::int32_t>;

// An empty list of codes is a plan of its own: the request ends with nothing reported, as the "no
// fill" case below shows. The 1 ms spacing keeps a three-code plan to a few milliseconds.
Plan timedPlan(Codes codes) { return {.manual = false, .codes = std::move(codes), .spacing = 1ms}; }
// Carries no codes because the test hands them over through deliver(); until a closing code or
// releasePending() comes, the request stays pending and its proxy stays held.
Plan manualPlan() { return {.manual = true, .codes = {}, .spacing = 1ms}; }

// A proxy of another interface, for calls the class must refuse.
class StrangerProxy : public NativeProxy {
public:
    // The interface name is what sets this proxy apart from a ResultProxy; it has no handlers
    // because the call must be refused before anything is reported.
    StrangerProxy() : NativeProxy("test.Interface.Stranger", {}) {}
};

TEST(NativeEmulatedSdk, AVideoReportsShowSuccCloseFromItsOwnThreadThenLetsTheProxyGo) {
    OnEmulatedDevice device;
    const auto proxy = std::make_shared<ResultProxy>();

    publisherClass().callStatic("showVideo", {proxy});

    // The reports come from another thread, so the codes are read only after three have been
    // heard; reading at once could find a shorter list.
    ASSERT_TRUE(proxy->codes.waitFor(3));
    EXPECT_EQ(proxy->codes.values(), (Codes{2, 1, 3}));
    for (const auto thread : proxy->codes.threads()) EXPECT_NE(thread, std::this_thread::get_id());
    // Hearing the third code does not yet mean the class has dropped its reference. Without this
    // wait the use count below could still be 2.
    ASSERT_TRUE(device.sdk->waitUntilIdle(5s));
    EXPECT_EQ(proxy.use_count(), 1); // the device let go once the request had ended
    EXPECT_EQ(device.sdk->calls(), std::vector<std::string>{"showVideo"});
}

TEST(NativeEmulatedSdk, AnswersTheChannelAndRecordsEveryCallInOrder) {
    OnEmulatedDevice device;
    device.sdk->setChannel(-1);
    const auto cls = publisherClass();

    // The call that returns an int is recorded like the void ones, which is why jumpLeisureSubject
    // stands both first and last among the six names expected below.
    EXPECT_EQ(cls.callStaticInt("jumpLeisureSubject", {}), -1);
    for (const auto* method : {"hideBanner", "hideInter", "showPrivacy", "clickBtnToAd", "jumpLeisureSubject"}) {
        cls.callStatic(method, {});
    }
    EXPECT_EQ(device.sdk->calls(), (std::vector<std::string>{"jumpLeisureSubject", "hideBanner", "hideInter",
                                                             "showPrivacy", "clickBtnToAd", "jumpLeisureSubject"}));
    device.sdk->clearCalls();
    EXPECT_TRUE(device.sdk->calls().empty());
}

TEST(NativeEmulatedSdk, RefusesArgumentListsTheMethodDoesNotTake) {
    OnEmulatedDevice device;
    const auto stranger = std::make_shared<StrangerProxy>();
    const auto proxy = std::make_shared<ResultProxy>();
    // A null pointer that still has the proxy type, so the showInter case tests a missing proxy
    // rather than an argument of the wrong type.
    const std::shared_ptr<NativeProxy> none;
    struct Case {
        const char* method;
        std::vector<NativeArg> args;
    };
    // Each list breaks one rule: no argument, an integer for a proxy, a proxy of another
    // interface, a null proxy, one proxy too many, or an argument to a method that takes none.
    const std::vector<Case> cases = {
        {"showVideo", {}},
        {"showVideo", {1}},
        {"showBanner", {stranger}},
        {"showInter", {none}},
        {"showInterVideo", {proxy, proxy}},
        {"hideBanner", {1}},
        {"jumpLeisureSubject", {std::string("x")}},
        {"clickBtnToAd", {proxy}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_THROW(publisherClass().callStatic(c.method, c.args), NativeCallError);
    }
    // A refused call must leave no request behind, not even showInterVideo, whose two proxies
    // would each have been acceptable alone.
    EXPECT_TRUE(device.sdk->pending().empty());
}

TEST(NativeEmulatedSdk, ManualRequestsWaitForCodesDeliveredByHandUntilErrorOrClose) {
    OnEmulatedDevice device;
    // Plans are set before the requests are made, so neither request starts on timed reports that
    // would mix with the codes delivered by hand.
    for (const auto method : EmulatedPublisherSdk::requestMethods) device.sdk->setReportPlan(method, manualPlan());
    const auto video = std::make_shared<ResultProxy>();
    const auto banner = std::make_shared<ResultProxy>();
    publisherClass().callStatic("showVideo", {video});
    publisherClass().callStatic("showBanner", {banner});
    ASSERT_EQ(device.sdk->pending().size(), 2u);
    EXPECT_EQ(device.sdk->pending()[0].method, "showVideo");

    // With no method named, a delivery goes to both pending requests, hence 2. Code 2 does not end
    // a request, so both can still hear the next one.
    EXPECT_EQ(device.sdk->deliver(2).delivered, 2u);
    EXPECT_EQ(device.sdk->deliver(9).delivered, 2u); // any integer reaches the proxy
    EXPECT_EQ(device.sdk->pending().size(), 2u);
    EXPECT_EQ(device.sdk->deliver(3).delivered, 2u); // CLOSE ends both requests
    EXPECT_TRUE(device.sdk->pending().empty());
    // Both requests ended with code 3, so this delivery finds nobody to target and simply returns
    // zero; the 1 is absent from both lists below.
    const auto nothing = device.sdk->deliver(1);
    EXPECT_EQ(nothing.targeted, 0u);

    EXPECT_EQ(video->codes.values(), (Codes{2, 9, 3}));
    EXPECT_EQ(banner->codes.values(), (Codes{2, 9, 3}));
    // Although deliver() is called here, the proxy hears the code on another thread. The lists
    // above are read without a wait, so deliver() must return only after the codes were heard.
    EXPECT_NE(video->codes.threads()[0], std::this_thread::get_id());
}

TEST(NativeEmulatedSdk, PlansDecideWhatIsReportedAndHowLongTheProxyIsHeld) {
    struct Case {
        const char* label;
        Plan plan;
        Codes heard;
        bool heldAfterwards;
    };
    const Case cases[] = {
        {"error only", timedPlan({0}), {0}, false},
        {"no fill", timedPlan({}), {}, false},
        {"click then close", timedPlan({2, 4, 3}), {2, 4, 3}, false},
        {"manual", manualPlan(), {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        OnEmulatedDevice device;
        device.sdk->setReportPlan("showInterVideo", c.plan);
        EXPECT_EQ(device.sdk->reportPlan("showInterVideo"), c.plan);
        const auto proxy = std::make_shared<ResultProxy>();
        publisherClass().callStatic("showInterVideo", {proxy});

        // Idle means that no report is still due, not that nothing is pending: the manual case
        // passes this wait while its request is still held.
        ASSERT_TRUE(device.sdk->waitUntilIdle(5s));
        EXPECT_EQ(proxy->codes.values(), c.heard);
        // One reference is the test's own and the second is the device's, so a manual request
        // gives 2 and a finished one gives 1.
        EXPECT_EQ(proxy.use_count(), c.heldAfterwards ? 2 : 1);
        EXPECT_EQ(device.sdk->pending().size(), c.heldAfterwards ? 1u : 0u);
    }
}

TEST(NativeEmulatedSdk, ReleasingLetsGoOfPendingProxiesWithoutAReport) {
    OnEmulatedDevice device;
    device.sdk->setReportPlan("showVideo", manualPlan());
    auto proxy = std::make_shared<ResultProxy>();
    // Watches the proxy without owning it. The call below moves the test's own pointer away, so
    // afterwards the pending request is what keeps the proxy alive, and expiry shows that it was
    // let go.
    const std::weak_ptr<ResultProxy> watch = proxy;
    publisherClass().callStatic("showVideo", {std::move(proxy)});

    EXPECT_EQ(device.sdk->releasePending(), 1u);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(device.sdk->deliver(1).targeted, 0u);
}

TEST(NativeEmulatedSdk, AProxyFailingOrCallingBackInDoesNotStopTheReports) {
    OnEmulatedDevice device;
    device.sdk->setReportPlan("showBanner", timedPlan({2, 3}));
    // Refuses every report: the class records the failure and goes on.
    class Refusing : public NativeProxy {
    public:
        // Declares onResult with 2 where CallingBack below declares 1, so a report of a single
        // code does not fit it and fails.
        Refusing() : NativeProxy(std::string(EmulatedPublisherSdk::callbackInterface), {{"onResult", {2, {}}}}) {}
    };
    nativetest::WaitableLog<std::size_t> seen;
    class CallingBack : public NativeProxy {
    public:
        explicit CallingBack(EmulatedPublisherSdk& sdk, nativetest::WaitableLog<std::size_t>& seen)
            : NativeProxy(std::string(EmulatedPublisherSdk::callbackInterface),
                          {{"onResult", {1, [&sdk, &seen](std::span<const std::int32_t>) {
                                             // Asks the class for its state from inside a report.
                                             // If the class held a plain lock while calling the
                                             // proxy, this would never return and the wait for two
                                             // entries would fail.
                                             seen.add(sdk.calls().size() + sdk.pending().size());
                                         }}}}) {}
    };

    publisherClass().callStatic("showBanner", {std::make_shared<Refusing>()});
    publisherClass().callStatic("showBanner", {std::make_shared<CallingBack>(*device.sdk, seen)});

    ASSERT_TRUE(seen.waitFor(2));
    ASSERT_TRUE(device.sdk->waitUntilIdle(5s));
    const auto failures = device.sdk->reportFailures();
    // The plan has two codes and the refusing proxy fails on both, which gives 2; a count of 1
    // would mean the first failure had cut the reports short. The other proxy adds none.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("onResult"), std::string::npos) << failures[0];
    EXPECT_TRUE(device.sdk->pending().empty());
}

TEST(NativeEmulatedSdk, ShutsDownWithoutWaitingForReportsStillDue) {
    // Only the platform is set up here, because the test must own the class itself to be able to
    // drop the last reference to it.
    nativetest::OnAndroid android;
    auto shared = std::make_shared<EmulatedPublisherSdk>();
    shared->setReportPlan("showVideo", {.manual = false, .codes = {1}, .spacing = std::chrono::hours(1)});
    auto proxy = std::make_shared<ResultProxy>();
    {
        // The registration shares ownership of the class, so it ends with this block; otherwise
        // the reset below would not destroy the class.
        NativeClassRegistration registration(android.runtime, std::string(EmulatedPublisherSdk::nativeClassName),
                                             shared);
        publisherClass().callStatic("showVideo", {proxy});
    }
    shared.reset(); // joins the reporting thread at once; the report due in an hour is dropped
    EXPECT_TRUE(proxy->codes.values().empty());
    // Dropping the overdue request must also release its proxy, leaving just the test's reference.
    EXPECT_EQ(proxy.use_count(), 1);
}

// An event loop of the test's own: the tasks the class asks for, run when the test says.
class TestLoop {
public:
    // The returned timer keeps a pointer to this loop, so the loop must outlive the class that
    // uses it; the tests declare the loop first, and it is therefore destroyed last.
    EmulatedPublisherSdk::LoopTimer timer() {
        return [this](std::chrono::milliseconds delay, std::function<void()> task) {
            // The due time is fixed when the task is asked for, and the task is only stored, so
            // nothing runs inside the request that asked.
            tasks_.push_back({std::chrono::steady_clock::now() + delay, std::move(task)});
        };
    }
    std::size_t waiting() const { return tasks_.size(); }
    // Runs the tasks in the order they fall due, each once its time has come, those they ask for too.
    void run() {
        while (!tasks_.empty()) {
            // For equal due times min_element yields the earliest entry, so such tasks run in the
            // order they were asked for.
            const auto first = std::min_element(tasks_.begin(), tasks_.end(),
                                                [](const Task& a, const Task& b) { return a.due < b.due; });
            // The task is moved out and erased before it runs, because it may ask for another;
            // that push_back can reallocate the vector and would leave the iterator dangling.
            Task next = std::move(*first);
            tasks_.erase(first);
            std::this_thread::sleep_until(next.due);
            next.run();
        }
    }

private:
    struct Task {
        std::chrono::steady_clock::time_point due;
        std::function<void()> run;
    };
    std::vector<Task> tasks_;
};

TEST(NativeEmulatedSdk, WithoutAThreadTheLoopsTasksReportInOrderAndNeverInsideTheRequest) {
    nativetest::OnAndroid android;
    TestLoop loop;
    auto sdk = std::make_shared<EmulatedPublisherSdk>(loop.timer());
    NativeClassRegistration registration(android.runtime, std::string(EmulatedPublisherSdk::nativeClassName), sdk);
    const auto video = std::make_shared<ResultProxy>();
    const auto banner = std::make_shared<ResultProxy>();
    sdk->setReportPlan("showBanner", manualPlan());

    publisherClass().callStatic("showVideo", {video});
    publisherClass().callStatic("showBanner", {banner});
    EXPECT_TRUE(video->codes.values().empty()); // nothing is heard inside the call
    EXPECT_GE(loop.waiting(), 1u);
    // Returns once no task is left, including those asked for along the way, so all three reports
    // have been heard by the next line.
    loop.run();
    EXPECT_EQ(video->codes.values(), (Codes{2, 1, 3}));
    for (const auto thread : video->codes.threads()) EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(video.use_count(), 1);

    // By hand: the caller that waits for the delivery runs it itself.
    EXPECT_EQ(sdk->deliver(2).delivered, 1u);
    EXPECT_EQ(banner->codes.values(), Codes{2});
    // The banner has heard only code 2 and has not been closed, yet the class counts as idle,
    // since no report is due.
    EXPECT_TRUE(sdk->waitUntilIdle(1s));
}

TEST(NativeEmulatedSdk, WithoutAThreadAListenerAsksForADeliveryAndALateTaskFindsTheClassGone) {
    nativetest::OnAndroid android;
    TestLoop loop;
    auto sdk = std::make_shared<EmulatedPublisherSdk>(loop.timer());
    // Held in an optional so that the test can end the registration before the class and the loop
    // go.
    auto registration = std::make_optional<NativeClassRegistration>(
        android.runtime, std::string(EmulatedPublisherSdk::nativeClassName), sdk);
    sdk->setReportPlan("showInter", timedPlan({2}));
    sdk->setReportPlan("showBanner", manualPlan());
    const auto banner = std::make_shared<ResultProxy>();
    publisherClass().callStatic("showBanner", {banner});
    // Hearing the interstitial shown, delivers CLOSE to everything pending: it cannot wait for it.
    class Delivering : public NativeProxy {
    public:
        explicit Delivering(EmulatedPublisherSdk& sdk)
            : NativeProxy(std::string(EmulatedPublisherSdk::callbackInterface),
                          {{"onResult", {1, [&sdk](std::span<const std::int32_t>) { (void)sdk.deliver(3); }}}}) {}
    };
    publisherClass().callStatic("showInter", {std::make_shared<Delivering>(*sdk)});
    loop.run();
    // The delivery asked for inside the report is finished by the same run of the loop, so the
    // banner's code is already there.
    EXPECT_EQ(banner->codes.values(), Codes{3});
    EXPECT_TRUE(sdk->pending().empty());

    sdk->setReportPlan("showVideo", timedPlan({1}));
    const auto video = std::make_shared<ResultProxy>();
    publisherClass().callStatic("showVideo", {video});
    registration.reset();
    sdk.reset(); // the report's task is still with the loop
    // The task runs after its class was destroyed. It must notice this and do nothing: touching
    // the class here would be a use after free, and the proxy must hear no code.
    loop.run();
    EXPECT_TRUE(video->codes.values().empty());
    EXPECT_EQ(video.use_count(), 1);
}

TEST(NativeEmulatedSdk, OnlyAdRequestsHaveReportPlans) {
    // Plans can be set and read without a registration or an Android runtime, so a bare object is
    // enough.
    EmulatedPublisherSdk sdk;
    EXPECT_THROW(sdk.setReportPlan("hideBanner", manualPlan()), std::invalid_argument);
    EXPECT_THROW((void)sdk.reportPlan("jumpLeisureSubject"), std::invalid_argument);
    // The plan a request has when none was set; the first video test relies on these codes and
    // their order.
    EXPECT_EQ(sdk.reportPlan("showVideo").codes, (Codes{2, 1, 3}));
}

} // namespace
