// Work that other threads hand to the main thread; the engine drains it once a frame. A frame with
// nothing posted reads one flag and takes no lock. A thread that may outlive the engine keeps a
// Poster: once the queue is closed (the engine quit or is gone) whatever it posts is dropped.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
    struct State {
        std::mutex mutex;
        std::vector<std::function<void()>> pending; // guarded by mutex
        bool closed = false;                        // guarded by mutex
        std::atomic<bool> hasWork = false;          // pending is not empty; written under mutex
    };

public:
    // A handle on the queue that stays safe to use from any thread after the queue is gone.
    class Poster {
    public:
        Poster() = default; // posts nowhere: every post is dropped
        // False when the work was dropped because the queue is closed.
        bool post(std::function<void()> work) const { return state_ && MainThreadQueue::post(*state_, work); }

    private:
        friend class MainThreadQueue;
        explicit Poster(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;
    ~MainThreadQueue() { close(); }

    void post(std::function<void()> work) { post(*state_, work); }
    Poster poster() const { return Poster(state_); }

    // Runs everything posted before the call, in posting order; work posted meanwhile waits for the next drain.
    void drain() {
        if (!state_->hasWork.load(std::memory_order_acquire)) return;
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(state_->mutex);
            batch.swap(state_->pending);
            state_->hasWork.store(false, std::memory_order_relaxed);
        }
        for (auto& work : batch) work();
    }

    // Drops what is pending and refuses everything posted from now on.
    void close() {
        std::vector<std::function<void()>> dropped; // destroyed after the lock is released
        std::lock_guard lock(state_->mutex);
        state_->closed = true;
        dropped.swap(state_->pending);
        state_->hasWork.store(false, std::memory_order_relaxed);
    }

private:
    static bool post(State& state, std::function<void()>& work) {
        {
            std::lock_guard lock(state.mutex);
            if (!state.closed) {
                state.pending.push_back(std::move(work));
                state.hasWork.store(true, std::memory_order_release);
                return true;
            }
        }
        work = nullptr; // what it holds is let go outside the lock
        return false;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace engine
