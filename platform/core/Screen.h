// The screen the session draws on: its size in pixels, how many of them make one point (a CSS
// pixel on a phone's page, 1/96 inch on a desktop: the pixel ratio, about 0.16 mm a point on a mid
// phone) and the safe area inside it that no notch or rounded corner covers (the whole screen unless
// the device says otherwise).
#pragma once

#include "platform/core/Rect.h"

#include <optional>

namespace engine {

struct Screen {
    static constexpr int defaultWidth = 1920;
    static constexpr int defaultHeight = 1080;
    static constexpr int largestSide = 16384;
    static constexpr float largestPixelRatio = 8.0f;

    int width = defaultWidth;
    int height = defaultHeight;
    std::optional<Rect> safeArea; // screen pixels; the whole screen when empty
    float pixelRatio = 1.0f;      // screen pixels a point; from 1 to largestPixelRatio

    Rect bounds() const { return {0.0f, 0.0f, float(width), float(height)}; }
    Rect safeRect() const { return safeArea ? safeArea->intersect(bounds()) : bounds(); }
    // Points to pixels, for sizes a finger or an eye needs whatever the screen's density.
    float pixels(float points) const { return points * pixelRatio; }
    // The same screen at another pixel ratio, kept from 1 to largestPixelRatio (1 for one not a number).
    Screen withPixelRatio(float ratio) const {
        Screen dense = *this;
        dense.pixelRatio = !(ratio >= 1.0f) ? 1.0f : (ratio > largestPixelRatio ? largestPixelRatio : ratio);
        return dense;
    }
    // The same screen at another size, each side kept from 1 to largestSide pixels.
    Screen resizedTo(int newWidth, int newHeight) const {
        Screen resized = *this;
        resized.width = newWidth < 1 ? 1 : (newWidth > largestSide ? largestSide : newWidth);
        resized.height = newHeight < 1 ? 1 : (newHeight > largestSide ? largestSide : newHeight);
        return resized;
    }
};

} // namespace engine
