// Adds up the clips that are playing, at most voiceCount at once: a play when every voice is busy
// takes the voice that has played longest. The device's thread pulls the mix while the game's
// thread starts plays, so both go through one lock.
#pragma once

#include "platform/audio/AudioClip.h"

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>

namespace engine {

class AudioMixer {
public:
    static constexpr int voiceCount = 16;

    void play(std::shared_ptr<const AudioClip> clip);
    // Writes `frames` mono samples: the playing voices added up, kept within -1 to 1; voices that
    // reach their clip's end fall silent.
    void mix(float* out, std::size_t frames);
    int activeVoices() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip; // empty: the voice is free
        std::size_t position = 0;
        long startedAt = 0; // order of the plays, to find the oldest
    };
    Voice& freeOrOldestVoice();

    mutable std::mutex lock_;
    std::array<Voice, voiceCount> voices_;
    long plays_ = 0;
};

} // namespace engine
