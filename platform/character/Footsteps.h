// A character's footsteps: a "step" each stride it walks, heard from its feet. Running takes longer
// strides and lands harder, so it sounds quicker (the speed is double) and louder.
#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Engine;
}

namespace engine::character {

class Footsteps {
public:
    static constexpr float walkStride = 1.5f; // world units between two steps
    static constexpr float runStride = 2.0f;
    static constexpr float walkVolume = 0.55f;
    static constexpr float runVolume = 1.0f;

    // The character moved `distance` this step, running or not, and stands at `feet`.
    void moved(Engine& engine, float distance, bool running, const glm::vec3& feet);

private:
    float sinceStep_ = 0.0f;
};

} // namespace engine::character
