// The props that make an arena a place, by its kit: the pieces put on a cover box (within or hard
// against its own box, so that what stops a shot is what is seen) and the place built around the
// walls, beyond what anyone can walk to. Each piece is a drawn shape named after the prop it is part of.
#pragma once

#include "match/RoomLook.h"

#include <glm/vec3.hpp>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace match {

// The surface of the cover box numbered `index`: the room's cover, save that a harbor's containers
// take turns among their colours.
engine::Surface coverSurfaceOf(const RoomLook& look, int index);

// Dresses one cover box (its object, its half extents); `index` varies what repeats, such as a
// container's colour.
void dressCoverBox(engine::Engine& engine, engine::GameObject& box, glm::vec3 halfExtents, const RoomLook& look,
                   int index);

// Builds the place around an arena whose inside is 2 x halfWidth by 2 x halfDepth metres.
void buildPlaceAround(engine::Engine& engine, engine::GameObject& parent, float halfWidth, float halfDepth,
                      const RoomLook& look);

} // namespace match
