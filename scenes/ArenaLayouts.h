// The two arenas the play scenes are built on (build index 2 and 3): the size of the inside, the
// cover that always stands, the variants of which one is switched on at start, where the player and
// the bots appear. The play scenes and the room cards' pictures read the same layout.
#pragma once

#include "platform/character/CharacterBuilder.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace scenes {

// An arena: its size, the cover that always stands, the variants of which one is switched on at
// start, where the player and the bots appear.
struct ArenaLayout {
    float halfWidth;
    float halfDepth;
    std::vector<engine::character::BoxSetup> fixedCover;
    std::vector<std::vector<engine::character::BoxSetup>> coverVariants;
    std::vector<glm::vec3> playerStarts;
    // The bots' points: the four corners first, in opposite pairs (-x -z, +x +z, +x -z, -x +z), then
    // others along the walls. Each spawner holds one opposite pair and one other point, so that
    // wherever the player stands one of its points lies at least half the corners' diagonal away.
    std::vector<glm::vec3> botPoints;
};

constexpr std::size_t cornerPoints = 4;

ArenaLayout layoutOf(int buildIndex);

} // namespace scenes
