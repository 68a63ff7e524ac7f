// Timed routines: C++20 coroutines that wait in scaled game time between their steps.
//
//   Routine Blink() {
//       for (;;) {
//           co_await waitSeconds(0.5f); // half a second of scaled game time
//           light.setActive(!light.activeSelf());
//       }
//   }
//
// A routine is owned by the behaviour that started it and ends with it.
#pragma once

#include "platform/core/Coroutine.h"

#include <exception>
#include <utility>

namespace engine {

struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds } kind = Kind::None;
    double seconds = 0.0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr failure;
        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    const RoutineWait& wait() const { return handle_.promise().wait; }
    // Runs up to the next wait or the end; rethrows what the routine threw.
    void resume() {
        handle_.promise().wait = {};
        handle_.resume();
        if (auto failure = std::exchange(handle_.promise().failure, nullptr)) std::rethrow_exception(failure);
    }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = wait; }
    void await_resume() const noexcept {}
};

// Waits N seconds of scaled game time: stops while the time scale is 0.
inline WaitAwaiter waitSeconds(double seconds) { return {{RoutineWait::Kind::Seconds, seconds}}; }
// Waits until the routine phase of the next frame.
inline WaitAwaiter nextFrame() { return {{RoutineWait::Kind::NextFrame, 0.0}}; }

} // namespace engine
