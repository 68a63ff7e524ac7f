/*
 * Queues the name and time of each non-null clip; at 4096 unread plays the oldest makes way, and
 * takeNew() hands over and empties the queue.
 */
#include "platform/audio/RecordingOutput.h"

namespace engine {

void RecordingOutput::play(const std::shared_ptr<const AudioClip>& clip, double gameTime) {
    if (!clip) return;
    if (unread_.size() == kept) {
        unread_.pop_front();
        ++dropped_;
    }
    unread_.push_back({clip->name, gameTime});
}

std::vector<PlayedClip> RecordingOutput::takeNew() {
    std::vector<PlayedClip> taken(unread_.begin(), unread_.end());
    unread_.clear();
    return taken;
}

} // namespace engine
