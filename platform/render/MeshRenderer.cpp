#include "platform/render/MeshRenderer.h"

#include "platform/core/Fields.h"

#include <string>

namespace engine {

void MeshRenderer::describe(Fields& fields) const {
    fields.add("mesh", std::string(meshShapeName(mesh))).add("colour", nlohmann::json::array({colour.r, colour.g, colour.b, colour.a})).add("size", size).add("offset", offset);
}

} // namespace engine
