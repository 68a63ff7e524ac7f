// Brings its object onto the screen from below each time it is shown, easing out over `Seconds` of
// real time (a paused game does not hold it), so that what lies behind a panel that comes up at
// once stays in sight for a moment. Its rectangle starts a screen's height down and ends where its
// layout put it.
#pragma once

#include "platform/core/Behaviour.h"

#include <glm/vec2.hpp>

namespace engine {

class SlideIn : public Behaviour {
public:
    float Seconds = 1.0f;
    float progress = 1.0f; // 0 just shown, 1 in place

    void describe(Fields& fields) const override;

protected:
    void onEnable() override;
    void update() override;

private:
    void place();

    double shownAt_ = 0.0;
    glm::vec2 restingAt_{0.0f};
    bool rests_ = false; // the resting place is known
};

} // namespace engine
