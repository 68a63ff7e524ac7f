// Paints a frame's screen list over the world through Dear ImGui's draw lists (the window renders
// them with the rest of ImGui's frame), each item cut to its clip rectangle, in the list's order.
// It holds the screens' fonts, so it is also what tells the list how wide a text is, and it finds
// the kept pictures (an item's figure) by name.
#pragma once

#include "platform/render/ScreenDrawList.h"

#include <functional>
#include <optional>
#include <string_view>

struct ImDrawList;
struct ImFont;

namespace engine {

class ScreenPainter {
public:
    // The GL texture of a kept picture, or nothing when there is none of that name.
    using PictureLookup = std::function<std::optional<unsigned>(std::string_view name)>;

    // The screens' font and the small one of the floating numbers; null: ImGui's current font.
    ScreenPainter(ImFont* screenFont, ImFont* smallFont) : screenFont_(screenFont), smallFont_(smallFont) {}

    ScreenDrawList::TextMeasure measure() const;
    void setPictureLookup(PictureLookup lookup) { pictures_ = std::move(lookup); }
    void paint(const ScreenDrawList& list, ImDrawList& draw) const;

private:
    ImFont* font(ScreenFont which) const;

    ImFont* screenFont_;
    ImFont* smallFont_;
    PictureLookup pictures_;
};

} // namespace engine
