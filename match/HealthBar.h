// The player's health on the HUD: a bar filled to health over maximum, and the points as text. The
// fill is green while the health is high, turns amber as it falls and red below a third, where it
// pulses (in real time, so that it goes on over a paused match) as a warning.
#pragma once

#include "platform/character/Health.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/ScreenDrawable.h"
#include "platform/ui/Widgets.h"

namespace match {

class HealthBar : public engine::Behaviour, public engine::ScreenDrawable {
public:
    engine::Ref<engine::character::Health> Health;
    engine::Ref<engine::Image> Fill;      // its fill follows the health
    engine::Ref<engine::Text> HealthText; // "350 / 500"
    float value = 1.0f;                   // the filled part shown, 0 to 1
    float lowFraction = 1.0f / 3.0f;      // below this share of the health the bar is red and pulses
    float highFraction = 0.6f;            // from this share up the bar is wholly green
    float pulsesPerSecond = 2.0f;
    bool low = false;                     // red and pulsing

    // The bar: the fill's track, filled to the value.
    void drawOnScreen(engine::ScreenDrawList& list) const override;
    void describe(engine::Fields& fields) const override;

protected:
    void update() override;

private:
    glm::vec4 colourAt(float fraction, double seconds) const;
};

} // namespace match
