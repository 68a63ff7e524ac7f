// Where the sounds of audio sources go: a device that a person hears, a recording of the plays in a
// headless run, or a capture of the mixed samples.
#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>

namespace engine {

// One play as it is heard: its loudness after the volume sliders and its distance, and where it
// stands between the ears.
struct SoundPlay {
    std::shared_ptr<const AudioClip> clip;
    double gameTime = 0.0; // scaled seconds of the game when it starts
    float volume = 1.0f;   // 0 to 1
    float pan = 0.0f;      // -1 left, 0 both ears alike, 1 right
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(const SoundPlay& sound) = 0;
    // A music track starts, crossfading from the one before. `loop` holds its samples when the
    // output asked for them (wantsSamples), else it is empty.
    virtual void startMusic(const std::string& track, const std::shared_ptr<const AudioClip>& loop, double gameTime,
                            float level) = 0;
    // The level the music is heard at from now on (sliders, dialogs, pause, ducking); the output
    // glides to it so that no change clicks.
    virtual void setMusicLevel(float level) = 0;
    // Whether the output mixes samples, so music must be synthesised for it.
    virtual bool wantsSamples() const { return true; }
};

} // namespace engine
