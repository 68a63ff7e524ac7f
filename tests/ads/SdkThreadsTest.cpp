// Video requests made from several threads at once on the emulated device: the bridge keeps no
// shared state, so each request's callback hears exactly its own reports (run under
// ThreadSanitizer).
#include <gtest/gtest.h>

#include <latch>

#include "ads/Sdk.h"
#include "platform/native/NativeTestSupport.h"

namespace {

using namespace std::chrono_literals;
using Kelp::AdState;

TEST(KelpSdkThreads, VideosRequestedFromManyThreadsEachHearShowSuccClose) {
    constexpr int threadCount = 8;
    constexpr int requestsPerThread = 200;
    nativetest::OnEmulatedDevice device;
    device.sdk->setReportPlan("showVideo", {.manual = false, .codes = {2, 1, 3}, .spacing = 0ms});
    std::vector<nativetest::WaitableLog<AdState>> heard(threadCount * requestsPerThread);
    std::latch start(threadCount);

    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < requestsPerThread; ++i) {
                auto& log = heard[static_cast<std::size_t>(t * requestsPerThread + i)];
                Kelp::Sdk::showVideo([&log](AdState state) { log.add(state); });
                (void)Kelp::Sdk::getChannel();
            }
        });
    }
    for (auto& thread : threads) thread.join();

    for (const auto& log : heard) {
        ASSERT_TRUE(log.waitFor(3));
        ASSERT_EQ(log.values(), (std::vector<AdState>{AdState::SHOW, AdState::SUCC, AdState::CLOSE}));
    }
    EXPECT_EQ(device.sdk->calls().size(), std::size_t{2 * threadCount * requestsPerThread});
}

} // namespace
