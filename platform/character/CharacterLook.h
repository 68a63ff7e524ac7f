// How a character of a match looks and stands: its side's colours on the outfit and the shoulders,
// what it wears (the models under its "Wardrobe": the player's equipped skin, hair, beard, helmet and
// accessory, the side's colour staying on the shoulders) and the weapon in its hand; walking, the
// kick of its last shot, its fall once dead and the pitch of its aim.
#pragma once

#include "platform/render/Figure.h"

#include <glm/vec4.hpp>

namespace engine::character {

class Character;

// The player's side first, then the bots' sides.
glm::vec4 sideColour(int side);
FigureLook characterLook(const Character& character, const glm::vec4& sideColour);
FigurePose characterPose(const Character& character, double now);

} // namespace engine::character
