// The small map from above in a corner of the HUD: the arena's floor, walls and cover and its living
// characters, drawn into this widget's rectangle, the player ringed with a line where it faces.
#pragma once

#include "platform/character/Arena.h"
#include "platform/character/Character.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/ScreenDrawable.h"

namespace match {

class Minimap : public engine::Behaviour, public engine::ScreenDrawable {
public:
    engine::Ref<engine::character::Arena> Arena;      // the loaded scene's arena when left empty
    engine::Ref<engine::character::Character> Player; // ringed on the map

    void drawOnScreen(engine::ScreenDrawList& list) const override;
    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
};

} // namespace match
