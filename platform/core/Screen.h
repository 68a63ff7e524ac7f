// The screen the session draws on: its size in pixels and the safe area inside it that no notch
// or rounded corner covers (the whole screen unless the device says otherwise).
#pragma once

#include "platform/core/Rect.h"

#include <optional>

namespace engine {

struct Screen {
    static constexpr int defaultWidth = 1920;
    static constexpr int defaultHeight = 1080;
    static constexpr int largestSide = 16384;

    int width = defaultWidth;
    int height = defaultHeight;
    std::optional<Rect> safeArea; // screen pixels; the whole screen when empty

    Rect bounds() const { return {0.0f, 0.0f, float(width), float(height)}; }
    Rect safeRect() const { return safeArea ? safeArea->intersect(bounds()) : bounds(); }
    // The same screen at another size, each side kept from 1 to largestSide pixels.
    Screen resizedTo(int newWidth, int newHeight) const {
        Screen resized = *this;
        resized.width = newWidth < 1 ? 1 : (newWidth > largestSide ? largestSide : newWidth);
        resized.height = newHeight < 1 ? 1 : (newHeight > largestSide ? largestSide : newHeight);
        return resized;
    }
};

} // namespace engine
