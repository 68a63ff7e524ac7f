/*
 * Each update copies the health into the fill amount and the text, and drawing then works from the
 * fill image alone, through the bar routine shared by the HUD.
 */
#include "match/HealthBar.h"

#include "match/HudBar.h"
#include "platform/core/Fields.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace match {

void HealthBar::update() {
    // Without a health reference the last value, fill and text stay as they were.
    if (!Health) return;
    // Clamped, so health above the maximum still shows as a full bar.
    value = std::clamp(Health->fraction(), 0.0f, 1.0f);
    if (Fill) Fill->fillAmount = value;
    // Rounded up, so a character still standing never reads 0.
    if (HealthText)
        HealthText->text = std::to_string(int(std::ceil(std::max(0.0f, Health->health)))) + " / " +
                           std::to_string(int(std::ceil(Health->maxHealth)));
}

void HealthBar::drawOnScreen(engine::ScreenDrawList& list) const {
    if (Fill) drawHudBar(list, *Fill);
}

void HealthBar::describe(engine::Fields& fields) const {
    fields.add("Health", Health).add("Fill", Fill).add("HealthText", HealthText).add("value", value);
}

} // namespace match
