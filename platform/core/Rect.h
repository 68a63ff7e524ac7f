// A rectangle of the screen in pixels: x0,y0 its top-left corner, x1,y1 its bottom-right one
// (y grows downwards).
#pragma once

#include <algorithm>

namespace engine {

struct Rect {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    bool empty() const { return !(x1 > x0 && y1 > y0); }
    // The left and top edges belong to the rectangle, the right and bottom ones to its neighbours.
    bool contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    bool containsRect(const Rect& other) const {
        return other.x0 >= x0 && other.y0 >= y0 && other.x1 <= x1 && other.y1 <= y1;
    }
    Rect intersect(const Rect& other) const {
        Rect overlap{std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
        if (overlap.x1 < overlap.x0) overlap.x1 = overlap.x0;
        if (overlap.y1 < overlap.y0) overlap.y1 = overlap.y0;
        return overlap;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace engine
