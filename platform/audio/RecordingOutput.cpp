/*
 * Makes no sound: each play or track start becomes a PlayedClip at the back of a queue, which
 * takeNew empties for its reader.
 */
#include "platform/audio/RecordingOutput.h"

namespace engine {

void RecordingOutput::play(const SoundPlay& sound) {
    if (sound.clip) keep({sound.clip->name, sound.gameTime, sound.volume, sound.pan});
}

void RecordingOutput::startMusic(const std::string& track, const std::shared_ptr<const AudioClip>&, double gameTime,
                                 float level) {
    keep({"music:" + track, gameTime, level, 0.0f});
}

void RecordingOutput::keep(PlayedClip played) {
    // Full, the record gives up its oldest play first, so unread_ never grows past kept.
    if (unread_.size() == kept) {
        unread_.pop_front();
        ++dropped_;
    }
    unread_.push_back(std::move(played));
}

std::vector<PlayedClip> RecordingOutput::takeNew() {
    std::vector<PlayedClip> taken(unread_.begin(), unread_.end());
    unread_.clear();
    return taken;
}

} // namespace engine
