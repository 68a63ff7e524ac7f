#include "platform/character/ShooterInput.h"

#include "platform/character/BotBrain.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

#include <algorithm>
#include <cmath>

namespace engine::character {

void ShooterInput::awake() {
    character_ = gameObject().getComponent<Character>();
    brain_ = gameObject().getComponent<BotBrain>();
    if (auto& hook = characterHooks().inputWake) hook(*this);
}

// Turning from the pointer axes, walking from W A S D (running with "Shift"), firing along the
// facing while "Fire" is held. A brain switched on beside it has the controls instead.
void ShooterInput::update() {
    Character* character = character_.get();
    if (!character || !character->alive() || engine().time().deltaTime <= 0.0f) return;
    if (BotBrain* brain = brain_.get(); brain && brain->isActiveAndEnabled()) return;
    Input& input = engine().input();
    aiming = input.getKey("Aim");
    float multiplier = aiming ? aimingTurnMultiplier : 1.0f;
    float turnX = input.getAxis("Mouse X");
    float turnY = input.getAxis("Mouse Y");
    if (turnX != 0.0f) character->turnBy(-turnX * horizontalTurnSpeed * multiplier);
    if (turnY != 0.0f) pitch = std::clamp(pitch + turnY * verticalTurnSpeed * multiplier, -80.0f, 80.0f);

    glm::vec3 forward = character->forward();
    glm::vec3 right{-forward.z, 0.0f, forward.x};
    glm::vec3 wish{0.0f};
    if (input.getKey("W")) wish += forward;
    if (input.getKey("S")) wish -= forward;
    if (input.getKey("D")) wish += right;
    if (input.getKey("A")) wish -= right;
    if (wish != glm::vec3(0.0f)) {
        character->move(wish, input.getKey("Shift"));
        walking_ = true;
    } else if (walking_) { // stops only what the keys started, so code may steer the character too
        character->stop();
        walking_ = false;
    }

    if (!input.getKey("Fire")) return;
    Inventory* inventory = character->inventory();
    Weapon* weapon = inventory ? inventory->currentWeapon() : nullptr;
    if (!weapon) return;
    float radians = glm::radians(pitch);
    glm::vec3 look = forward * std::cos(radians) + glm::vec3(0.0f, std::sin(radians), 0.0f);
    weapon->fire(*character, character->eyePosition() + look * weapon->def.range);
}

void ShooterInput::describe(Fields& fields) const {
    fields.add("horizontalTurnSpeed", horizontalTurnSpeed)
        .add("verticalTurnSpeed", verticalTurnSpeed)
        .add("aimingTurnMultiplier", aimingTurnMultiplier)
        .add("aiming", aiming)
        .add("pitch", pitch);
}

} // namespace engine::character
