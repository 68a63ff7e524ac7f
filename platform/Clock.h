// Where frame times come from: a simulated clock with a fixed frame time for tests and headless
// runs (deterministic, as fast as the machine allows), or the wall clock for a window.
#pragma once

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double nextFrameSeconds() = 0; // unscaled seconds since the previous frame
};

class SimulatedClock : public Clock {
public:
    explicit SimulatedClock(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
    double nextFrameSeconds() override { return frameSeconds_; }
    void setFrameSeconds(double seconds) { frameSeconds_ = seconds; }

private:
    double frameSeconds_;
};

class WallClock : public Clock {
public:
    double nextFrameSeconds() override {
        auto now = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return seconds > maxFrameSeconds ? maxFrameSeconds : seconds;
    }
    static constexpr double maxFrameSeconds = 1.0 / 3.0; // a stall never becomes one huge step

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

} // namespace engine
