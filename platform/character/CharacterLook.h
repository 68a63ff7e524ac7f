// How a character of a match looks and moves: its side's colours on the outfit and the shoulders,
// what it wears (the models under its "Wardrobe": the player's equipped skin, hair, beard, helmet and
// accessory, the side's colour staying on the shoulders), the weapon in its hand and the others of
// its inventory carried; its walk or run, the pitch of its aim, the kick of its last shot, a reload,
// a knife's swing, the flinch at a hit and its fall once dead. Asked only where it is drawn.
#pragma once

#include "platform/render/Figure.h"

#include <glm/vec4.hpp>

namespace engine::character {

class Character;

// The player's side first, then the bots' sides.
glm::vec4 sideColour(int side);
FigureLook characterLook(const Character& character, const glm::vec4& sideColour);
FigureMotion characterMotion(const Character& character, double now);

} // namespace engine::character
