// The automation driver's "hit" command: a hit on a character's body part, carrying a damage and an
// attacker's name, delivered exactly as a weapon's shot delivers it (through the game's hit hook).
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace app {

// `character` is the object at the command's path (the character, or one of its body parts).
// "part" names the body part (a child of the character); the torso, or the first part, when absent.
// Answers the target's health and dead flag after the hit; throws std::runtime_error on a bad command.
nlohmann::json runHitCommand(engine::GameObject& character, const nlohmann::json& command);

} // namespace app
