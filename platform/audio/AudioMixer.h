// Adds up the clips that are playing and the music, in stereo. At most voiceCount clips sound at
// once, and no clip more than its voiceLimit: a play over either limit takes the voice that has
// played longest (of that clip, when its own limit is reached). The music loops without end and
// crossfades into the next track; its level glides to what it is told, so that a dialog or a duck
// never clicks. A limiter keeps the sum under full scale. The device's thread pulls the mix
// while the game's thread starts plays, so both go through one lock.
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
    static constexpr float crossfadeSeconds = 1.0f;
    static constexpr float levelGlideSeconds = 0.15f; // from silence to full
    static constexpr float ceiling = 0.9f;            // the loudest the mix ever gets

    // `volume` 0 to 1; `pan` -1 (left) to 1 (right): both ears full in the middle, the far ear
    // fading out towards a side.
    void play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, float pan = 0.0f);
    void startMusic(std::shared_ptr<const AudioClip> loop); // empty: the music fades out
    void setMusicLevel(float level);
    // Writes `frames` stereo frames (left, right interleaved): the playing voices and the music
    // added up, under full scale; voices that reach their clip's end fall silent.
    void mix(float* out, std::size_t frames);
    int activeVoices() const;
    int activeVoices(const std::string& clip) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip; // empty: the voice is free
        std::size_t position = 0;
        float left = 1.0f, right = 1.0f;
        long startedAt = 0; // order of the plays, to find the oldest
    };
    struct MusicVoice {
        std::shared_ptr<const AudioClip> loop;
        std::size_t position = 0;
        float fade = 0.0f; // 0 to 1, towards 1 for the current track and 0 for the one left
    };
    Voice& voiceFor(const AudioClip& clip);
    void mixMusic(float* out, std::size_t frames);
    void limit(float* out, std::size_t frames);

    mutable std::mutex lock_;
    std::array<Voice, voiceCount> voices_;
    long plays_ = 0;
    MusicVoice current_, leaving_;
    float level_ = 1.0f, levelTarget_ = 1.0f;
    int sampleRate_ = 44100;
    float limiterGain_ = 1.0f;
};

} // namespace engine
