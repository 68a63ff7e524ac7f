// The screen over the world, as one list a frame: the components that draw themselves over the
// world (engine::ScreenDrawable: the floating numbers, the hurt flash, the HUD's bars, the small
// map), layer by layer and in hierarchy order within one, then the laid-out widgets
// (engine::WidgetLayer), painted by engine::ScreenPainter on ImGui's background layer. The list's
// records are the frame's whole list of drawn items (the world's records join them first), which
// the screenshot writes as FILE.json. It knows no component by name.
#pragma once

#include "platform/render/DrawnItems.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/render/ScreenPainter.h"

struct ImFont;

namespace engine {
class Engine;
class PictureShelf;
} // namespace engine

namespace app {

class ScreenView {
public:
    // `screenFont` is the screens' (large, with the Chinese glyphs); ImGui's current font when null.
    // `pictures` holds the kept pictures images name (an item's card picture); none shows without it.
    ScreenView(engine::Engine& engine, ImFont* screenFont, const engine::PictureShelf* pictures = nullptr);
    // Empties the frame's list (and its records) for a window of this many pixels.
    void begin(int width, int height);
    // The drawables' and the widgets' items, painted.
    void draw();
    engine::ScreenDrawList& list() { return list_; }
    const engine::ScreenDrawList& list() const { return list_; }

private:
    engine::Engine& engine_;
    engine::ScreenPainter painter_;
    engine::ScreenDrawList list_;
};

} // namespace app
