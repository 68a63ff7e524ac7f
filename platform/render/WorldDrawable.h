// A component that draws itself into the world's draw list (the arena's boxes, shapes, characters,
// shot tracers): every frame the window asks each one on a shown object of the loaded scene, layer by
// layer and in hierarchy order within a layer, to add its shapes, lines and sprites and the record
// of where it shows on the screen. A new drawn thing of the world needs only its own component.
#pragma once

#include "platform/render/WorldFrame.h"

namespace engine {

enum class WorldLayer { Ground, Shapes, Characters, Effects }; // drawn in this order

class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    virtual void drawInWorld(WorldFrame& frame) const = 0;
    virtual WorldLayer worldLayer() const { return WorldLayer::Shapes; }
};

} // namespace engine
