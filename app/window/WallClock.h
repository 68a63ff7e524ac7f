// The window's clock: the real time since the previous frame, so that the game runs at the pace a
// person sees. A long stall (a dragged window, a debugger) counts as a tenth of a second at most.
#pragma once

#include "platform/core/Clock.h"

#include <algorithm>
#include <chrono>

namespace app {

class WallClock : public engine::Clock {
public:
    double nextFrameSeconds() override {
        auto now = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return std::clamp(seconds, 1e-4, 0.1);
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

} // namespace app
