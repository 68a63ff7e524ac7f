// Frame time, scaled and unscaled. The time scale is global and survives scene loads;
// only game code changes it.
#pragma once

namespace engine {

// Frame times are sums of doubles that drift in their last bits (6000 s of 1/60 s frames add up to
// 5999.999999997), and waits often come from float fields (0.15f is 0.15000000596 s): a wait ends in
// the frame that reaches it within a hundredth of a millisecond.
constexpr double timeEpsilon = 1e-5;

struct Time {
    double time = 0.0; // scaled seconds since the game started
    double unscaledTime = 0.0;
    float deltaTime = 0.0f; // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f; // seconds of scaled time per physics step
    long frameCount = 0;          // frames begun so far
};

} // namespace engine
