// The small map from above in a corner of the HUD: the window draws the arena's floor, walls and
// cover and its characters into this widget's rectangle.
#pragma once

#include "platform/character/Arena.h"
#include "platform/character/Character.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace match {

class Minimap : public engine::Behaviour {
public:
    engine::Ref<engine::character::Arena> Arena;      // the loaded scene's arena when left empty
    engine::Ref<engine::character::Character> Player; // ringed on the map

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
};

} // namespace match
