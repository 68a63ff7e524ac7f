// Work that other threads hand to the main thread; the engine drains it once a frame. A frame with
// nothing posted reads one flag and takes no lock.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
        hasWork_.store(true, std::memory_order_release);
    }
    // Runs everything posted before the call, in posting order; work posted meanwhile waits for the next drain.
    void drain() {
        if (!hasWork_.load(std::memory_order_acquire)) return;
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
            hasWork_.store(false, std::memory_order_relaxed);
        }
        for (auto& work : batch) work();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_; // guarded by mutex_
    std::atomic<bool> hasWork_ = false;          // pending_ is not empty; written under mutex_
};

} // namespace engine
