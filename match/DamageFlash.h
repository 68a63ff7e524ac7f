// A red flash over the screen when the player is hurt: it shows at once at its peak and fades.
#pragma once

#include "platform/character/Health.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/ScreenDrawable.h"
#include "platform/ui/Widgets.h"

namespace match {

class DamageFlash : public engine::Behaviour, public engine::ScreenDrawable {
public:
    engine::Ref<engine::character::Health> Health;
    engine::Ref<engine::Image> Flash; // covers the screen; its alpha is the flash
    float peakAlpha = 0.45f;
    float fadeSeconds = 0.5f; // of game time, from the peak to nothing
    float alpha = 0.0f;       // shown now

    // The world tinted in the flash's colour while it shows, under the HUD and every control.
    void drawOnScreen(engine::ScreenDrawList& list) const override;
    engine::ScreenLayer screenLayer() const override { return engine::ScreenLayer::OverWorld; }
    void describe(engine::Fields& fields) const override;

protected:
    void update() override;

private:
    float lastHealth_ = -1.0f; // none seen yet
};

} // namespace match
