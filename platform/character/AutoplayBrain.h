// The brain of the player's character in headless runs: a bold bot with a steady hand that never
// hides for long, so that a run without a person still fights.
#pragma once

#include "platform/character/BotBrain.h"

namespace engine::character {

class AutoplayBrain : public BotBrain {
public:
    AutoplayBrain() {
        aimErrorDegrees = 2.0f;
        reactionSeconds = 0.2f;
        firingRange = 22.0f;
        coverHealthFraction = 0.25f;
        coverSeconds = 1.5f;
    }
};

} // namespace engine::character
