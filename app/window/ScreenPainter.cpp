/*
 * Replays a list of screen shapes into an ImGui draw list in the list's own order, so a later item
 * covers an earlier one. For each item the clip is pushed, std::visit picks the Paint overload for
 * the shape the variant holds, and the clip is popped before the next item.
 */
#include "app/window/ScreenPainter.h"

#include <algorithm>
#include <variant>

namespace app {

namespace {

// Each part is clamped first, since IM_COL32 packs by shifting and a value over 255 would spill
// into the next channel. Adding 0.5 rounds: 0.5 becomes 128.
ImU32 colourOf(const glm::vec4& colour) {
    auto byte = [](float part) { return int(std::clamp(part, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a));
}

ImVec2 point(glm::vec2 at) { return {at.x, at.y}; }

struct Paint {
    ImDrawList& draw;
    void operator()(const engine::FilledRect& shape) const {
        draw.AddRectFilled({shape.rect.x0, shape.rect.y0}, {shape.rect.x1, shape.rect.y1}, colourOf(shape.colour),
                           shape.rounding);
    }
    void operator()(const engine::FilledCircle& shape) const {
        draw.AddCircleFilled(point(shape.centre), shape.radius, colourOf(shape.colour), 12);
    }
    void operator()(const engine::CircleOutline& shape) const {
        draw.AddCircle(point(shape.centre), shape.radius, colourOf(shape.colour), 12, shape.width);
    }
    void operator()(const engine::FilledQuad& shape) const {
        std::array<ImVec2, 4> corners;
        for (std::size_t i = 0; i < 4; ++i) corners[i] = point(shape.corners[i]);
        draw.AddConvexPolyFilled(corners.data(), 4, colourOf(shape.colour));
    }
    void operator()(const engine::ScreenLine& shape) const {
        draw.AddLine(point(shape.from), point(shape.to), colourOf(shape.colour), shape.width);
    }
};

} // namespace

void paintScreenList(const engine::ScreenDrawList& list, ImDrawList& draw) {
    for (const engine::ScreenItem& item : list.items()) {
        // The last argument intersects this clip with the one already in force, so an item can
        // narrow the area but never widen it.
        draw.PushClipRect({item.clip.x0, item.clip.y0}, {item.clip.x1, item.clip.y1}, true);
        std::visit(Paint{draw}, item.shape);
        draw.PopClipRect();
    }
}

} // namespace app
