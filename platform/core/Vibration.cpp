/*
 * Passes each ask to the motor at once and keeps a record of it, felt or not, until takeNew()
 * hands the records over and empties the list.
 */
#include "platform/core/Vibration.h"

#include "platform/core/Engine.h"

namespace engine {

void Vibration::vibrate(std::string_view reason, int milliseconds) {
    if (!enabled_ || milliseconds <= 0) return;
    bool felt = motor_ && motor_(milliseconds);
    // With 256 unread, the oldest makes room.
    if (unread_.size() == kept) unread_.pop_front();
    unread_.push_back({std::string(reason), milliseconds, engine_.time().time, felt});
}

std::vector<VibrationAsk> Vibration::takeNew() {
    std::vector<VibrationAsk> taken(unread_.begin(), unread_.end());
    unread_.clear();
    return taken;
}

Vibration& vibration(Engine& engine) { return engine.service<Vibration>(); }

} // namespace engine
