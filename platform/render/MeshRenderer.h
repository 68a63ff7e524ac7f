// Draws one shape at its object's world transform: the shape scaled to `size`, moved by `offset`
// (both in the object's own axes), in one colour, lit by the scene's light.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/MeshShape.h"
#include "platform/render/WorldDrawable.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class MeshRenderer : public Component, public WorldDrawable {
public:
    MeshShape mesh = MeshShape::Box;
    glm::vec4 colour{1.0f};
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};

    void drawInWorld(WorldFrame& frame) const override;
    void describe(Fields& fields) const override;
};

} // namespace engine
