// Keeps the name, game time and loudness of every clip played and every music track started, for
// tests and the driver to read: what a person would have heard. Only the latest plays are kept, so
// a long headless run stays small.
#pragma once

#include "platform/audio/AudioOutput.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace engine {

struct PlayedClip {
    std::string clip;   // a clip's name, or "music:NAME" when a track starts
    double time = 0.0;  // scaled game seconds
    float volume = 1.0f; // after the sliders, the distance and the mixer
    float pan = 0.0f;    // -1 left .. 1 right
};

class RecordingOutput : public AudioOutput {
public:
    static constexpr std::size_t kept = 4096;

    void play(const SoundPlay& sound) override;
    void startMusic(const std::string& track, const std::shared_ptr<const AudioClip>& loop, double gameTime,
                    float level) override;
    void setMusicLevel(float) override {}
    bool wantsSamples() const override { return false; }
    // The plays since the previous call, oldest first.
    std::vector<PlayedClip> takeNew();
    std::size_t dropped() const { return dropped_; } // plays let go unread because the record was full

private:
    void keep(PlayedClip played);

    std::deque<PlayedClip> unread_;
    std::size_t dropped_ = 0;
};

} // namespace engine
