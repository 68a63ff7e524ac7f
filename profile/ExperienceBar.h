// The menu's bar of experience towards the next level: each frame its fill shows "XP" of the
// experience the stored "LEVEL" takes to leave (from 0 to 1), so a reward shows on the next frame.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace profile {

class ExperienceBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> Fill; // its fillAmount is set; may be left unset

    // The part of the way through `level` that `experience` stands for, 0 to 1.
    static float fraction(int experience, int level);
    void describe(engine::Fields& fields) const override;

protected:
    void update() override;
};

} // namespace profile
