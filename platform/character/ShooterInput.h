// The input of a character driven by a person: each frame it carries out the move command the
// person's controls wrote (see MoveCommand): the look turns it (horizontal and vertical turn speed,
// slower while aiming), the move walks or runs it, a weapon number or step switches
// the weapon in hand, fire shoots and aim aims.
// When it wakes it runs the game's input hook after its own steps.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/MoveCommand.h"
#include "platform/core/Ref.h"

namespace engine::character {

class BotBrain;
class Character;

class ShooterInput : public Behaviour {
public:
    float horizontalTurnSpeed = 2.0f;  // degrees of yaw per unit of "Mouse X"
    float verticalTurnSpeed = 1.0f;    // degrees of pitch per unit of "Mouse Y"
    float aimingTurnMultiplier = 1.0f; // both turn speeds are multiplied by this while aiming (the player's setting)
    float aimingLookScale = 0.6f;      // ... and by this: the look slows as the aim's view narrows
    float aimingSpreadScale = 0.4f;    // the held weapon's spread is multiplied by this while aiming
    bool aiming = false;
    float pitch = 0.0f; // degrees, positive looks up, within +-80

    void describe(Fields& fields) const override;

protected:
    void awake() override;
    void update() override;

private:
    void choose(Character& character, const MoveCommand& command);
    void turn(Character& character, glm::vec2 look);
    void walk(Character& character, const MoveCommand& command);
    void fire(Character& character);

    Ref<Character> character_;
    Ref<BotBrain> brain_;
    bool walking_ = false;
};

} // namespace engine::character
