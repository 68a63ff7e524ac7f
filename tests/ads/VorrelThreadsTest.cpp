// Coin-pack results reported by many native threads at once while the game runs its frames: each
// SUCC reaches the main thread through its queue and grants its pack once (run under
// ThreadSanitizer, which also proves the grant never runs on a native thread).
#include "RewardsTestGame.h"
#include "platform/native/NativeTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <latch>
#include <thread>

using rewards_testing::RewardsTestGame;

namespace {

TEST(VorrelThreads, TenThousandResultsFromEightNativeThreadsGrantExactlyTheirSuccs) {
    constexpr int threadCount = 8;
    constexpr int resultsPerThread = 1250;
    constexpr std::array packs{1000, 5000, 10000, 100000};
    nativetest::OnEmulatedDevice device;
    device.sdk->setReportPlan("showVideo", {.manual = true, .codes = {}});
    RewardsTestGame game;
    game.engine().step();
    for (int pack : packs) game.coinPanel().buy("gold" + std::to_string(pack));
    auto pending = device.sdk->pending();
    ASSERT_EQ(pending.size(), packs.size());

    std::atomic<long long> expected = 0;
    std::atomic<int> running = threadCount;
    std::latch start(threadCount + 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            long long owed = 0;
            start.arrive_and_wait();
            for (int i = 0; i < resultsPerThread; ++i) {
                int result = t * resultsPerThread + i;
                // Each request in turn hears ERROR, SUCC, SHOW, CLOSE and CLICK.
                std::size_t request = std::size_t(result / 5) % packs.size();
                std::int32_t code = result % 5;
                std::array<std::int32_t, 1> args{code};
                pending[request].proxy->invoke("onResult", args);
                if (code == 1) owed += packs[request];
            }
            expected += owed;
            --running;
        });
    }
    start.arrive_and_wait();
    while (running > 0) game.engine().step(); // the main thread drains while the results pour in
    for (auto& thread : threads) thread.join();
    game.engine().stepSeconds(0.2);

    EXPECT_EQ(expected.load(), 500LL * (1000 + 5000 + 10000 + 100000)) << "2,000 SUCC, 500 per pack";
    EXPECT_EQ(game.coins(), expected.load());
    EXPECT_EQ(game.store().coinString, std::to_string(expected.load()));
    EXPECT_EQ(game.errors, std::vector<std::string>{});
}

} // namespace
