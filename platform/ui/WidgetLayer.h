// The laid-out screens as one layer of the frame's screen list: every shown widget object, in the
// layout's draw order (canvases by sort order, later siblings over earlier ones), cut to the part
// its scroll views show, draws its widgets (engine::Widget) at its rectangle. A control under a
// panel drawn over it that takes every touch (a dialog) is recorded as one no touch can use now.
#pragma once

namespace engine {

class Engine;
class ScreenDrawList;

class WidgetLayer {
public:
    static void draw(Engine& engine, ScreenDrawList& list);
};

} // namespace engine
