// Where frame times come from: a simulated clock with a fixed frame time for tests and headless
// runs (deterministic, as fast as the machine allows); a window brings a wall clock of its own.
#pragma once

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

} // namespace engine
