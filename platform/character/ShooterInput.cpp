#include "platform/character/ShooterInput.h"

#include "platform/character/BotBrain.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::character {

void ShooterInput::awake() {
    character_ = gameObject().getComponent<Character>();
    brain_ = gameObject().getComponent<BotBrain>();
    if (auto& hook = characterHooks().inputWake) hook(*this);
}

// Turning, walking (at the pace of the command's move, running when it says so) and firing along
// the facing, from the frame's move command. A brain switched on beside it has the controls instead.
void ShooterInput::update() {
    Character* character = character_.get();
    if (!character || !character->alive() || engine().time().deltaTime <= 0.0f) return;
    if (BotBrain* brain = brain_.get(); brain && brain->isActiveAndEnabled()) return;
    const MoveCommand command = engine().input().command();
    aiming = command.aim;
    choose(*character, command);
    turn(*character, command.look);
    walk(*character, command);
    if (command.fire) fire(*character);
}

// A weapon number takes that weapon in hand; a step goes on from the one held.
void ShooterInput::choose(Character& character, const MoveCommand& command) {
    Inventory* inventory = character.inventory();
    if (!inventory) return;
    if (command.weapon != 0) inventory->switchToNumber(command.weapon);
    else if (command.weaponStep != 0) inventory->switchBy(command.weaponStep);
}

void ShooterInput::turn(Character& character, glm::vec2 look) {
    float multiplier = aiming ? aimingTurnMultiplier * aimingLookScale : 1.0f;
    if (look.x != 0.0f) character.turnBy(-look.x * horizontalTurnSpeed * multiplier);
    if (look.y != 0.0f) pitch = std::clamp(pitch + look.y * verticalTurnSpeed * multiplier, -80.0f, 80.0f);
}

void ShooterInput::walk(Character& character, const MoveCommand& command) {
    glm::vec3 forward = character.forward();
    // A quarter turn of forward on the ground: (0, 0, 1) gives (-1, 0, 0).
    glm::vec3 right{-forward.z, 0.0f, forward.x};
    if (command.move != glm::vec2(0.0f)) {
        glm::vec3 wish = forward * command.move.y + right * command.move.x;
        // The pace is capped at 1, so a diagonal (1, 1) of length 1.41 asks for no more than
        // straight ahead, while (0, 0.5) asks for half pace.
        character.move(wish, command.run, std::min(1.0f, glm::length(command.move)));
        walking_ = true;
    } else if (walking_) { // stops only what the command started, so code may steer the character too
        character.stop();
        walking_ = false;
    }
}

void ShooterInput::fire(Character& character) {
    Inventory* inventory = character.inventory();
    Weapon* weapon = inventory ? inventory->currentWeapon() : nullptr;
    if (!weapon) return;
    float radians = glm::radians(pitch);
    glm::vec3 look = character.forward() * std::cos(radians) + glm::vec3(0.0f, std::sin(radians), 0.0f);
    weapon->fire(character, character.eyePosition() + look * weapon->def().range, 0.0f, aiming ? aimingSpreadScale : 1.0f);
}

void ShooterInput::describe(Fields& fields) const {
    fields.add("horizontalTurnSpeed", horizontalTurnSpeed)
        .add("verticalTurnSpeed", verticalTurnSpeed)
        .add("aimingTurnMultiplier", aimingTurnMultiplier)
        .add("aimingLookScale", aimingLookScale)
        .add("aimingSpreadScale", aimingSpreadScale)
        .add("aiming", aiming)
        .add("pitch", pitch);
}

} // namespace engine::character
