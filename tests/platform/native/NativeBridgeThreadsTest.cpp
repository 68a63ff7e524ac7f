// Many proxies reporting at once from several threads while others call, register and
// unregister native classes: every report reaches its own proxy, and the bridge is race-free
// (run under ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <latch>

#include "platform/native/NativeTestSupport.h"

namespace {

using namespace engine;
using nativetest::OnAndroid;
using nativetest::ResultProxy;

// Stresses the bridge with eight threads that start together on a latch and run 200 rounds each.
// In the first test the workers invoke proxies directly and call a native class while another
// thread rewrites the registry; in the second they send requests to the emulated device, whose
// reports come back on its own thread. Results are compared only after the workers are joined, and
// reports from the device are waited for as well.
constexpr int threadCount = 8;
constexpr int proxiesPerThread = 200;

std::shared_ptr<NativeClassImpl> identityClass() {
    NativeClassImpl::MethodTable methods;
    methods["identity"] = {NativeClassImpl::Returns::Int,
                           [](std::span<const NativeArg> args) { return std::get<std::int32_t>(args[0]); }};
    return std::make_shared<NativeClassImpl>(std::move(methods));
}

TEST(NativeBridgeThreads, ManyProxiesReportingAtOnceEachHearTheirOwnCodesInOrder) {
    OnAndroid android;
    NativeClassRegistration identity(android.runtime, "test.native.Identity", identityClass());
    // Filled before any thread starts; the workers only read these vectors, so the proxies' own
    // logs are the only thing that needs locking.
    std::vector<std::vector<std::shared_ptr<ResultProxy>>> proxies(threadCount);
    for (auto& own : proxies) {
        for (int i = 0; i < proxiesPerThread; ++i) own.push_back(std::make_shared<ResultProxy>());
    }
    ResultProxy shared; // reported to by every thread at once
    std::atomic<int> wrongAnswers = 0;
    std::atomic<bool> reporting = true;
    // Eight workers plus the churn thread: nobody goes on until all nine have arrived, which makes
    // the calls overlap.
    std::latch start(threadCount + 1);

    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            const NativeClass cls("test.native.Identity");
            for (int i = 0; i < proxiesPerThread; ++i) {
                // Starting with t and i makes each sequence unique: proxy 7 of thread 3 must hear
                // 3, 7, 2, 1, 3, so a report sent to the wrong proxy shows up.
                const std::int32_t codes[] = {t, i, 2, 1, 3};
                for (const auto code : codes) proxies[t][i]->invoke("onResult", std::span(&code, 1));
                // Sends only the first code, t. The order between threads is not fixed, so only
                // the total of 8 x 200 = 1600 is checked later.
                shared.invoke("onResult", std::span(codes, 1));
                if (cls.callStaticInt("identity", {i}) != i) ++wrongAnswers;
            }
        });
    }
    std::thread churn([&] { // registry writes racing the lookups above
        start.arrive_and_wait();
        while (reporting) {
            android.runtime.registerClass("test.native.Churn", identityClass());
            // Binds the same device again, so the binding is written while the platform stays
            // Android and the workers' lookups must keep succeeding.
            android.runtime.bindDevice(&android.device);
            android.runtime.unregisterClass("test.native.Churn");
        }
    });
    for (auto& thread : threads) thread.join();
    // Cleared only after the workers are done, so the churn lasts as long as they do; joining
    // churn before this line would wait forever.
    reporting = false;
    churn.join();

    EXPECT_EQ(wrongAnswers, 0);
    EXPECT_EQ(shared.codes.values().size(), std::size_t{threadCount * proxiesPerThread});
    for (int t = 0; t < threadCount; ++t) {
        for (int i = 0; i < proxiesPerThread; ++i) {
            ASSERT_EQ(proxies[t][i]->codes.values(), (std::vector<std::int32_t>{t, i, 2, 1, 3})) << t << "/" << i;
        }
    }
}

TEST(NativeBridgeThreads, RequestsFromManyThreadsOnTheEmulatedDeviceAllGetTheirReports) {
    nativetest::OnEmulatedDevice device;
    device.sdk->setReportPlan("showVideo",
                              {.manual = false, .codes = {2, 1, 3}, .spacing = std::chrono::milliseconds(0)});
    std::vector<std::vector<std::shared_ptr<ResultProxy>>> proxies(threadCount);
    std::latch start(threadCount);

    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < proxiesPerThread; ++i) {
                auto proxy = std::make_shared<ResultProxy>();
                // Each thread appends only to its own inner vector and the outer one never changes
                // size, so no lock is needed.
                proxies[t].push_back(proxy);
                nativetest::publisherClass().callStatic("showVideo", {proxy});
                (void)device.sdk->pending(); // readers racing the reporting thread
            }
        });
    }
    for (auto& thread : threads) thread.join();

    // Calls are recorded by the time callStatic returns, so the joined threads are enough here;
    // the reports need the waits below.
    EXPECT_EQ(device.sdk->calls().size(), std::size_t{threadCount * proxiesPerThread});
    for (const auto& own : proxies) {
        for (const auto& proxy : own) {
            ASSERT_TRUE(proxy->codes.waitFor(3));
            EXPECT_EQ(proxy->codes.values(), (std::vector<std::int32_t>{2, 1, 3}));
        }
    }
    // A proxy can hear its last code slightly before the device has finished with the request, so
    // pending is read only once the device is idle.
    EXPECT_TRUE(device.sdk->waitUntilIdle(std::chrono::seconds(5)));
    EXPECT_TRUE(device.sdk->pending().empty());
}

} // namespace
