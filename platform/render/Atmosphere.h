// The look of the place its scene shows: the sky, the sun and the haze the world is drawn under.
// It hands its look to the frame it is drawn into; a scene without one has the renderer's plain light.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/WorldDrawable.h"
#include "platform/render/WorldLook.h"

namespace engine {

class Atmosphere : public Component, public WorldDrawable {
public:
    WorldLook look;

    void drawInWorld(WorldFrame& frame) const override { frame.list.look = look; }
    WorldLayer worldLayer() const override { return WorldLayer::Ground; }
    void describe(Fields& fields) const override;
};

} // namespace engine
