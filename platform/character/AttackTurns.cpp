/*
 * Turns lapse by comparing their end time with the caller's clock, so no update is needed.
 */
#include "platform/character/AttackTurns.h"

namespace engine::character {

bool AttackTurns::take(const void* holder, double now, double seconds) {
    Turn* free = nullptr;
    for (int i = 0; i < holders_; ++i) {
        Turn& turn = turns_[std::size_t(i)];
        bool running = turn.until > now;
        // Asking again does not extend a running turn.
        if (running && turn.holder == holder) return true;
        // The scan goes on past a free slot, as the holder's running turn may sit in a later one.
        if (!running && !free) free = &turn;
    }
    if (!free) return false;
    *free = {holder, now + seconds};
    return true;
}

void AttackTurns::release(const void* holder) {
    // The reset end of -1 reads as free from time 0 on.
    for (Turn& turn : turns_)
        if (turn.holder == holder) turn = {};
}

int AttackTurns::held(double now) const {
    int count = 0;
    for (const Turn& turn : turns_) count += turn.until > now ? 1 : 0;
    return count;
}

} // namespace engine::character
