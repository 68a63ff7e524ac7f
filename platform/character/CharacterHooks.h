// The five points where a game plugs its own steps into the character package. The game fills them
// once at start; an empty hook means the package's own handling runs alone.
#pragma once

#include "platform/character/Hit.h"

#include <functional>
#include <string>

namespace engine::character {

class BodyPart;
class Health;
class Inventory;
class ShooterInput;

struct CharacterHooks {
    // Runs inside Health::die, before the health's listeners are told; receives the attacker's name.
    std::function<void(Health&, const std::string& attacker)> death;
    // Runs in a body part's start step.
    std::function<void(BodyPart&)> bodyPartStart;
    // Replaces the default hit handling of a body part (resolve health, multiply, pass the hit on);
    // the hook does its own steps with BodyPart's public operations.
    std::function<void(BodyPart&, Hit&)> bodyPartHit;
    // Runs during an inventory's wake pass, after each slot has been passed (slot index from 0).
    std::function<void(Inventory&, int slot)> inventoryAfterSlot;
    // Runs when a shooter input wakes, after its own wake steps.
    std::function<void(ShooterInput&)> inputWake;
};

// The one registry of hooks of the running game.
CharacterHooks& characterHooks();
// Empties every hook (tests start from the package's own behaviour).
void resetCharacterHooks();

} // namespace engine::character
