// How a character of a match looks: its side's colours on the outfit and the shoulders, what it
// wears (the models under its "Wardrobe": the player's equipped skin, hair, beard, helmet and
// accessory, the side's colour staying on the shoulders) and the weapon in its hand.
#pragma once

#include "platform/render/Figure.h"

namespace engine::character {
class Character;
}

namespace app {

engine::FigureLook characterLook(const engine::character::Character& character, const glm::vec4& sideColour);

} // namespace app
