// A box of the arena's static geometry (floor, wall or cover), placed by its object's world
// position and turn about the up axis. The arena gathers every box of the scene when it builds its
// collision world and navigation mesh.
#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace engine::character {

enum class BoxKind { Floor, Wall, Cover };

class StaticBox : public Component {
public:
    glm::vec3 halfExtents{0.5f, 0.5f, 0.5f};
    BoxKind kind = BoxKind::Wall; // only a floor's top is walked on; walls and cover are obstacles

    void describe(Fields& fields) const override;
};

} // namespace engine::character
