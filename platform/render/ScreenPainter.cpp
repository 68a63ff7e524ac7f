/*
 * Turns a screen list into Dear ImGui draw commands. paint() picks both fonts once, then for each
 * item sets its clip rectangle and visits its shape with Paint, whose overload for that type
 * issues the draw call. measure() picks fonts through the same font(), so a width measured for
 * layout matches the text drawn later.
 */
#include "platform/render/ScreenPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <variant>

namespace engine {

namespace {

ImU32 colourOf(const glm::vec4& colour) {
    // Clamping comes first because IM_COL32 shifts the parts into one word, where 1.7 would spill
    // into the next channel. The added half rounds to nearest: 0.5 becomes 128.
    auto byte = [](float part) { return int(std::clamp(part, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a));
}

ImVec2 point(glm::vec2 at) { return {at.x, at.y}; }

// Holds references, so it lives no longer than one paint() call. A new alternative of ScreenShape
// needs an overload here, or std::visit does not compile.
struct Paint {
    ImDrawList& draw;
    const ScreenPainter::PictureLookup& pictures;
    ImFont* screenFont;
    ImFont* smallFont;

    void operator()(const FilledRect& shape) const {
        draw.AddRectFilled({shape.rect.x0, shape.rect.y0}, {shape.rect.x1, shape.rect.y1}, colourOf(shape.colour),
                           shape.rounding);
    }
    void operator()(const RectOutline& shape) const {
        draw.AddRect({shape.rect.x0, shape.rect.y0}, {shape.rect.x1, shape.rect.y1}, colourOf(shape.colour),
                     shape.rounding, 0, shape.width);
    }
    void operator()(const FilledCircle& shape) const {
        draw.AddCircleFilled(point(shape.centre), shape.radius, colourOf(shape.colour), shape.segments);
    }
    void operator()(const CircleOutline& shape) const {
        draw.AddCircle(point(shape.centre), shape.radius, colourOf(shape.colour), shape.segments, shape.width);
    }
    void operator()(const FilledQuad& shape) const {
        std::array<ImVec2, 4> corners;
        for (std::size_t i = 0; i < 4; ++i) corners[i] = point(shape.corners[i]);
        draw.AddConvexPolyFilled(corners.data(), 4, colourOf(shape.colour));
    }
    void operator()(const ScreenLine& shape) const {
        draw.AddLine(point(shape.from), point(shape.to), colourOf(shape.colour), shape.width);
    }
    void operator()(const ScreenText& shape) const {
        ImFont* font = shape.font == ScreenFont::Small ? smallFont : screenFont;
        draw.AddText(font, shape.pixels, point(shape.at), colourOf(shape.colour), shape.text.data(),
                     shape.text.data() + shape.text.size());
    }
    // A texture made by drawing has its first row at the bottom.
    void operator()(const ScreenPicture& shape) const {
        ImVec2 min{shape.rect.x0, shape.rect.y0}, max{shape.rect.x1, shape.rect.y1};
        // An unset lookup counts as an unknown name; calling an empty std::function would throw.
        std::optional<unsigned> texture = pictures ? pictures(shape.picture) : std::nullopt;
        if (!texture) return draw.AddRectFilled(min, max, colourOf(shape.tint), shape.rounding);
        // The v coordinate runs from 1 at the top to 0 at the bottom, which turns the picture
        // upright.
        draw.AddImageRounded(ImTextureID(std::uintptr_t(*texture)), min, max, {0, 1}, {1, 0}, colourOf(shape.tint),
                             shape.rounding);
    }
};

} // namespace

ImFont* ScreenPainter::font(ScreenFont which) const {
    ImFont* chosen = which == ScreenFont::Small ? smallFont_ : screenFont_;
    return chosen ? chosen : ImGui::GetFont();
}

ScreenDrawList::TextMeasure ScreenPainter::measure() const {
    // The closure keeps this painter's address, so the painter must stay alive and in place as
    // long as a list holds the measure.
    return [this](std::string_view text, float pixels, ScreenFont which) {
        // No width limit and no wrapping: only the text's own line breaks add height.
        ImVec2 size = font(which)->CalcTextSizeA(pixels, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
        return glm::vec2(size.x, size.y);
    };
}

void ScreenPainter::paint(const ScreenDrawList& list, ImDrawList& draw) const {
    Paint paint{draw, pictures_, font(ScreenFont::Screen), font(ScreenFont::Small)};
    for (const ScreenItem& item : list.items()) {
        // The true intersects with the clip already on the draw list. Without the pop below, each
        // item's clip would narrow those after it.
        draw.PushClipRect({item.clip.x0, item.clip.y0}, {item.clip.x1, item.clip.y1}, true);
        std::visit(paint, item.shape);
        draw.PopClipRect();
    }
}

} // namespace engine
