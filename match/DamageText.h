// The floating damage number: plays its pop-up animation and removes its own copy once the
// animation's clip has played. It draws its text centred over its point (the canvas's pixels, from
// the bottom), in the small font with a dark outline that keeps it readable on any ground.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/ScreenDrawable.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Widgets.h"

#include <string>

namespace match {

class DamageText : public engine::Behaviour, public engine::ScreenDrawable {
public:
    engine::Ref<engine::Animator> animator; // plays the pop-up; its current clip's length is the text's life
    engine::Ref<engine::Text> DamageTXT;    // shows the number

    void SetText(const std::string& text);
    void drawOnScreen(engine::ScreenDrawList& list) const override;
    engine::ScreenLayer screenLayer() const override { return engine::ScreenLayer::InWorld; }
    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
};

} // namespace match
