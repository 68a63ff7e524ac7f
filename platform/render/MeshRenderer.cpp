/*
 * Appends one coloured shape per call to the frame's mesh list.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Fields.h"
#include "platform/core/WorldTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace engine {

void MeshRenderer::drawInWorld(WorldFrame& frame) const {
    glm::mat4 model = glm::translate(worldMatrix(gameObject()), offset);
    // Scaling after the offset keeps `size` from multiplying it: offset 1 with size 2 still moves
    // the shape by 1 in the object's axes.
    frame.list.meshes.push_back({mesh, glm::scale(model, size), colour});
}

void MeshRenderer::describe(Fields& fields) const {
    fields.add("mesh", std::string(meshShapeName(mesh))).add("colour", nlohmann::json::array({colour.r, colour.g, colour.b, colour.a})).add("size", size).add("offset", offset);
}

} // namespace engine
