/*
 * Starts a countdown when the object is enabled, restarts it when the animator's play count has
 * changed since the last look, and switches the object off once Seconds have passed.
 */
#include "platform/ui/HideAfter.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/ui/Animator.h"

namespace engine {

void HideAfter::onEnable() {
    shownAt_ = engine().time().time;
    plays_ = animatorPlays();
}

void HideAfter::update() {
    double now = engine().time().time;
    if (int plays = animatorPlays(); plays != plays_) {
        plays_ = plays;
        shownAt_ = now;
    }
    if (now + timeEpsilon >= shownAt_ + double(Seconds)) gameObject().setActive(false);
}

// Without an animator the count stays 0, so nothing restarts the countdown.
int HideAfter::animatorPlays() const {
    auto* animator = gameObject().getComponent<Animator>();
    return animator ? animator->playCount() : 0;
}

void HideAfter::describe(Fields& fields) const { fields.add("Seconds", Seconds); }

} // namespace engine
