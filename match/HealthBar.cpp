/*
 * Brings the HUD's health bar up to date each frame and draws it. update() reads the health once,
 * clamps its share to 0 to 1 and from that sets the fill, its colour and the flag low.
 * drawOnScreen() works nothing out itself: it draws the fill as the last update() left it.
 */
#include "match/HealthBar.h"

#include "match/HudBar.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace match {

namespace {
const glm::vec4 healthy{0.25f, 0.8f, 0.35f, 0.95f};
const glm::vec4 wounded{0.95f, 0.72f, 0.18f, 0.95f};
const glm::vec4 dying{0.92f, 0.16f, 0.12f, 1.0f};
constexpr float pi = 3.14159265f;
} // namespace

glm::vec4 HealthBar::colourAt(float fraction, double seconds) const {
    if (fraction >= highFraction) return healthy;
    if (fraction >= lowFraction) {
        // With the default bounds, a fraction of 0.5 gives t = 0.1 / 0.267, about 0.375, so the
        // colour is a little over a third of the way to amber.
        float t = (highFraction - fraction) / std::max(highFraction - lowFraction, 1e-4f);
        return healthy + (wounded - healthy) * t;
    }
    // From dim to bright and back, pulsesPerSecond times a second.
    float wave = 0.5f + 0.5f * std::cos(2.0f * pi * pulsesPerSecond * float(std::fmod(seconds, 1000.0)));
    glm::vec4 colour = dying;
    float brightness = 0.55f + 0.45f * wave;
    // Brightness runs from 0.55 to 1. The added red keeps the dim end visible: there red is 0.92 *
    // 0.55 + 0.45 * 0.25, about 0.62, while green and blue simply shrink.
    return {colour.r * brightness + (1.0f - brightness) * 0.25f, colour.g * brightness, colour.b * brightness, colour.a};
}

void HealthBar::update() {
    if (!Health) return;
    value = std::clamp(Health->fraction(), 0.0f, 1.0f);
    // Zero health is excluded, so low ends with the character's death.
    low = value < lowFraction && value > 0.0f;
    if (Fill) {
        Fill->fillAmount = value;
        Fill->color = colourAt(value, engine().time().unscaledTime);
    }
    // Rounded up, so a character still standing never reads 0.
    if (HealthText)
        HealthText->text = std::to_string(int(std::ceil(std::max(0.0f, Health->health)))) + " / " +
                           std::to_string(int(std::ceil(Health->maxHealth)));
}

void HealthBar::drawOnScreen(engine::ScreenDrawList& list) const {
    if (Fill) drawHudBar(list, *Fill);
}

void HealthBar::describe(engine::Fields& fields) const {
    fields.add("Health", Health)
        .add("Fill", Fill)
        .add("HealthText", HealthText)
        .add("value", value)
        .add("lowFraction", lowFraction)
        .add("highFraction", highFraction)
        .add("pulsesPerSecond", pulsesPerSecond)
        .add("low", low);
}

} // namespace match
