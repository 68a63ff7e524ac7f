// The screen over the world, as one list a frame: the components that draw themselves over the
// world (engine::ScreenDrawable: the hurt flash, the HUD's bars, the small map), layer by layer and
// in hierarchy order within one, then the laid-out widgets (engine::WidgetLayer). The list is
// painted on ImGui's background layer and its records join the frame's list of drawn items. It
// knows no component by name.
#pragma once

#include "platform/render/DrawnItems.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/render/ScreenPainter.h"

struct ImFont;

namespace engine {
class Engine;
}

namespace app {

class ScreenView {
public:
    // `screenFont` is the screens' (large, with the Chinese glyphs); ImGui's current font when null.
    ScreenView(engine::Engine& engine, ImFont* screenFont);
    void draw(engine::DrawnItems& drawn);

private:
    engine::Engine& engine_;
    engine::ScreenPainter painter_;
    engine::ScreenDrawList list_;
};

} // namespace app
