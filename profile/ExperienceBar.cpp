/*
 * Reads the settings store afresh on each update, so its writers need not notify the bar.
 */
#include "profile/ExperienceBar.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "profile/ExperienceRule.h"
#include "profile/ProfileKeys.h"

#include <algorithm>

namespace profile {

float ExperienceBar::fraction(int experience, int level) {
    const int needed = experienceToLeaveLevel(level);
    // Level -1 would divide by zero, lower levels by a negative.
    if (needed <= 0) return 0.0f;
    // Without the casts, 750 / 1500 at level 2 would give 0, not 0.5.
    return std::clamp(float(experience) / float(needed), 0.0f, 1.0f);
}

void ExperienceBar::describe(engine::Fields& fields) const { fields.add("Fill", Fill); }

void ExperienceBar::update() {
    if (!Fill) return;
    auto& settings = engine().settings();
    Fill->fillAmount = fraction(settings.getInt(keys::XP), settings.getInt(keys::LEVEL));
}

} // namespace profile
