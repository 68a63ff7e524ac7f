// Draws the screens as a player sees them: every widget the engine laid out, at its rectangle, in
// the layout's draw order (canvases by sort order, later siblings over earlier ones), on one
// full-screen layer without decoration. Pictures are coloured shapes, bars fill from the left, texts
// fit their rectangles in the screen font, buttons show when they are pressed or disabled, and what
// a scroll view holds is clipped to its viewport, and the field being typed into has a marked frame
// and a caret. Object names are never drawn.
#pragma once

#include "platform/render/DrawnItems.h"

#include "platform/core/Rect.h"

#include <imgui.h>

#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class RectTransform;
} // namespace engine

namespace app {
using engine::DrawnItem;
using engine::DrawnItems;
using engine::DrawnRect;


class WidgetView {
public:
    // `font` is the screen font (large, with the Chinese glyphs); the default font when null.
    WidgetView(engine::Engine& engine, ImFont* font) : engine_(engine), font_(font) {}
    void draw(DrawnItems& drawn);

    // What a person reads on a control: its own text, else the first text among its children.
    static std::string labelOf(const engine::GameObject& object);

private:
    struct Blocker {
        std::string path; // with a "/" at its end: its own widgets lie under it
        engine::Rect rect;
        std::size_t drawnBefore; // the items drawn before it
    };
    static void markBlocked(DrawnItems& drawn, std::size_t first, const std::vector<Blocker>& blockers);
    void drawWidget(ImDrawList& list, engine::RectTransform& widget, DrawnItems& drawn);
    float drawText(ImDrawList& list, const engine::Rect& rect, const std::string& text, ImU32 colour,
                  bool centred = true, bool outlined = false);
    bool pressed(const engine::Rect& rect) const;

    engine::Engine& engine_;
    ImFont* font_;
};

} // namespace app
