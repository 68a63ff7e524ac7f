// The player's health on the HUD: a bar filled to health over maximum, and the points as text.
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

    // The bar: the fill's track, filled to the value.
    void drawOnScreen(engine::ScreenDrawList& list) const override;
    void describe(engine::Fields& fields) const override;

protected:
    void update() override;
};

} // namespace match
