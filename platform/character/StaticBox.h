// A box of the arena's static geometry (floor, wall or cover), placed by its object's world
// position and turn about the up axis. The arena gathers every box of the scene when it builds its
// collision world and navigation mesh. It draws as a box of its surface (its kind's colour until
// the place gives it one); a floor takes shadows and casts none.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/WorldDrawable.h"
#include "platform/render/WorldLook.h"

#include <glm/vec3.hpp>

#include <optional>

namespace engine::character {

enum class BoxKind { Floor, Wall, Cover };

class StaticBox : public Component, public engine::WorldDrawable {
public:
    glm::vec3 halfExtents{0.5f, 0.5f, 0.5f};
    BoxKind kind = BoxKind::Wall; // only a floor's top is walked on; walls and cover are obstacles
    std::optional<Surface> surface; // how it is drawn; without one, plain in its kind's colour

    void drawInWorld(WorldFrame& frame) const override;
    WorldLayer worldLayer() const override { return WorldLayer::Ground; }
    void describe(Fields& fields) const override;
};

} // namespace engine::character
