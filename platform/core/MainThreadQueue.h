// Work that other threads hand to the main thread; the engine drains it once a frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
    }
    // Runs everything posted before the call, in posting order; work posted meanwhile waits for the next drain.
    void drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
        }
        for (auto& work : batch) work();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace engine
