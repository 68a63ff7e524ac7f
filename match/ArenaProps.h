// The props that make an arena a place, by its kit: the pieces put on a cover box (within or hard
// against its own box, so that what stops a shot is what is seen) and the place built around the
// walls, beyond what anyone can walk to. Each piece is a shape named after the prop it is part of;
// the match's arena and a room card's picture draw them as they are.
#pragma once

#include "match/RoomLook.h"
#include "platform/render/MeshShape.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace match {

struct PropPiece {
    std::string prop; // "crate", "tank" ...
    engine::MeshShape shape;
    glm::vec3 at;   // its middle, in its parent's axes
    glm::vec3 size; // metres
    glm::vec4 colour;
    engine::SurfacePattern pattern;
    float scale; // metres a repeat of the pattern
    float yaw;   // degrees about the up axis
    bool lying;  // a cylinder laid along x

    glm::quat turn() const;
};

// The surface of the cover box numbered `index`: the room's cover, save that a harbor's containers
// take turns among their colours.
engine::Surface coverSurfaceOf(const RoomLook& look, int index);

// The pieces on one cover box of these half extents, in the box's axes; `index` varies what
// repeats, such as a container's colour.
std::vector<PropPiece> coverPieces(glm::vec3 halfExtents, const RoomLook& look, int index);

// The place around an arena whose inside is 2 x halfWidth by 2 x halfDepth metres.
std::vector<PropPiece> placeAround(float halfWidth, float halfDepth, const RoomLook& look);


} // namespace match
