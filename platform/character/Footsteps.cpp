/*
 * Adds up the distance moved and plays a step sound once a stride is complete.
 */
#include "platform/character/Footsteps.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace engine::character {

void Footsteps::moved(Engine& engine, float distance, bool running, const glm::vec3& feet) {
    sinceStep_ += distance;
    float stride = running ? runStride : walkStride;
    if (sinceStep_ < stride) return;
    // Whole strides go and the remainder stays: 3.5 walked at stride 1.5 leaves 0.5, with one
    // sound.
    sinceStep_ -= stride * float(int(sinceStep_ / stride));
    audioSystem(engine).playAt("step", engine.time().time, feet, running ? runVolume : walkVolume);
}

} // namespace engine::character
