// Hides its object a while after it was shown, as a notice that goes away by itself does. The time
// counts in scaled game time from when the object was shown, and again from each time an animator
// beside it plays from the start (the notice shown once more while still on the screen).
#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

class HideAfter : public Behaviour {
public:
    float Seconds = 2.0f;

    void describe(Fields& fields) const override;

protected:
    void onEnable() override;
    void update() override;

private:
    int animatorPlays() const;

    double shownAt_ = 0.0;
    int plays_ = 0;
};

} // namespace engine
