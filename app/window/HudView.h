// Draws the components that draw themselves on the screen over the world (engine::ScreenDrawable:
// the hurt flash, the HUD's bars, the small map): each one on a shown object of the loaded scene,
// layer by layer and in hierarchy order within one, fills the frame's screen list, which is painted on ImGui's background layer and whose
// records join the frame's list of drawn items. It knows no component by name.
#pragma once

#include "platform/render/DrawnItems.h"
#include "platform/render/ScreenDrawList.h"

namespace engine {
class Engine;
}

namespace app {

class HudView {
public:
    explicit HudView(engine::Engine& engine) : engine_(engine) {}
    void draw(engine::DrawnItems& drawn);

private:
    engine::Engine& engine_;
    engine::ScreenDrawList list_;
};

} // namespace app
