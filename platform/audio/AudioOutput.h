// Where the sounds of audio sources go: a device that a person hears, or a recording in a headless run.
#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // A clip starts now, at `gameTime` scaled seconds of the game.
    virtual void play(const std::shared_ptr<const AudioClip>& clip, double gameTime) = 0;
};

} // namespace engine
