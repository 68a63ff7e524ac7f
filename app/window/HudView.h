// Draws what the HUD's widgets leave to the window: the hurt flash over the world (under the HUD and
// the controls, which it leaves untinted), the small map from above inside the minimap's rectangle,
// and the HUD's bars (health, reload), each listed in the screenshot's companion file as a "bar"
// with its filled part ("value", 0 to 1).
#pragma once

#include "app/window/DrawnItems.h"

#include <imgui.h>

namespace engine {
class Engine;
}

namespace app {

class HudView {
public:
    explicit HudView(engine::Engine& engine) : engine_(engine) {}
    void draw(DrawnItems& drawn);

private:
    engine::Engine& engine_;
};

} // namespace app
