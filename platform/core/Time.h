// Frame time, scaled and unscaled. The time scale is global and survives scene loads;
// only game code changes it.
#pragma once

namespace engine {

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
