/*
 * Sums the controls' parts one call at a time; (1, 0) plus (0, 1) is scaled back to about (0.71,
 * 0.71).
 */
#include "platform/core/MoveCommand.h"

#include <glm/geometric.hpp>

namespace engine {

void MoveCommand::add(const MoveCommand& part) {
    move += part.move;
    if (float length = glm::length(move); length > 1.0f) move /= length;
    look += part.look;
    run = run || part.run;
    fire = fire || part.fire;
    aim = aim || part.aim;
    if (part.weapon != 0) weapon = part.weapon;
    weaponStep += part.weaponStep;
}

} // namespace engine
