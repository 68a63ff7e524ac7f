// A component that draws on the screen over the world (a floating number, a HUD part, the small
// map, the hurt flash):
// every frame the window asks each one on a shown object, layer by layer and in hierarchy order
// within a layer, to add its shapes and the record of what it shows to the frame's list. A new drawn
// part needs only its own component.
#pragma once

#include "platform/render/ScreenDrawList.h"

namespace engine {

// Drawn in this order: labels at points of the world, a tint of the world, then the HUD.
enum class ScreenLayer { InWorld, OverWorld, Hud };

class ScreenDrawable {
public:
    virtual ~ScreenDrawable() = default;
    virtual void drawOnScreen(ScreenDrawList& list) const = 0;
    virtual ScreenLayer screenLayer() const { return ScreenLayer::Hud; }
};

} // namespace engine
