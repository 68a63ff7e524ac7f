// Keeps the name and game time of every clip played, for tests and the driver to read: what a
// person would have heard. Only the latest plays are kept, so a long headless run stays small.
#pragma once

#include "platform/audio/AudioOutput.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace engine {

struct PlayedClip {
    std::string clip;
    double time = 0.0; // scaled game seconds
};

class RecordingOutput : public AudioOutput {
public:
    static constexpr std::size_t kept = 4096;

    void play(const std::shared_ptr<const AudioClip>& clip, double gameTime) override;
    // The plays since the previous call, oldest first.
    std::vector<PlayedClip> takeNew();
    std::size_t dropped() const { return dropped_; } // plays let go unread because the record was full

private:
    std::deque<PlayedClip> unread_;
    std::size_t dropped_ = 0;
};

} // namespace engine
