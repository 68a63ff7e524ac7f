/*
 * Draws a scene box by appending a mesh to the frame's list, then records its kind and screen
 * rectangle if it has one. A box without its own surface takes its colour from its kind.
 */
#include "platform/character/StaticBox.h"

#include "platform/core/Fields.h"
#include "platform/core/WorldTransform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::character {

namespace {

const char* kindName(BoxKind kind) { return kind == BoxKind::Floor ? "floor" : kind == BoxKind::Wall ? "wall" : "cover"; }

glm::vec4 kindColour(BoxKind kind) {
    switch (kind) {
    case BoxKind::Floor: return {0.36f, 0.4f, 0.33f, 1};
    case BoxKind::Wall: return {0.68f, 0.68f, 0.72f, 1};
    case BoxKind::Cover: return {0.62f, 0.45f, 0.28f, 1};
    }
    // Reached only by a value outside the enum.
    return {1, 0, 1, 1};
}

} // namespace

void StaticBox::drawInWorld(WorldFrame& frame) const {
    // Doubling turns half extents into full edge lengths, so 0.5 gives a side of 1.
    glm::mat4 model = glm::scale(worldMatrix(gameObject()), halfExtents * 2.0f);
    // Taken before the push, so it is the index of the mesh added below, which screenRectOf needs.
    std::size_t first = frame.list.meshes.size();
    Surface drawn = surface.value_or(Surface{kindColour(kind)});
    frame.list.meshes.push_back(
        {MeshShape::Box, model, drawn.colour, kind != BoxKind::Floor, false, drawn.pattern, drawn.scale});
    if (auto rect = frame.screenRectOf(first))
        frame.drawn.add({kindName(kind), frame.pathOf(gameObject()), "", rect->x0, rect->y0, rect->x1, rect->y1});
}

void StaticBox::describe(Fields& fields) const {
    fields.add("halfExtents", halfExtents).add("kind", kindName(kind));
    fields.add("pattern", std::string(surfacePatternName(surface ? surface->pattern : SurfacePattern::Plain)));
}

} // namespace engine::character
