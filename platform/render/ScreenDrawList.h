// What a frame draws over the world, in screen pixels from the top-left, in the order it is drawn:
// flat shapes, each cut to the clip rectangle in force when it was added; and beside them the list
// of what was drawn where, the screenshot's companion file. Components that draw on the screen
// (ScreenDrawable) fill it; the window hands it to the screen's painter.
#pragma once

#include "platform/core/Rect.h"
#include "platform/render/DrawnItems.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class GameObject;

struct FilledRect {
    Rect rect;
    glm::vec4 colour;
    float rounding = 0.0f; // the corners' radius in pixels
};
struct FilledCircle {
    glm::vec2 centre;
    float radius;
    glm::vec4 colour;
};
struct CircleOutline {
    glm::vec2 centre;
    float radius;
    glm::vec4 colour;
    float width;
};
struct FilledQuad {
    std::array<glm::vec2, 4> corners; // convex, in order around it
    glm::vec4 colour;
};
struct ScreenLine {
    glm::vec2 from, to;
    glm::vec4 colour;
    float width;
};
using ScreenShape = std::variant<FilledRect, FilledCircle, CircleOutline, FilledQuad, ScreenLine>;

struct ScreenItem {
    ScreenShape shape;
    Rect clip;
};

class ScreenDrawList {
public:
    using PathOf = std::function<std::string(const GameObject&)>;

    // Empties the list for a frame on a screen of this size; `pathOf` names an object in the records.
    void begin(int width, int height, PathOf pathOf);

    void add(const ScreenShape& shape) { items_.push_back({shape, clips_.back()}); }
    // What is added until the matching popClip() is cut to this rectangle (inside the one in force).
    void pushClip(const Rect& clip) { clips_.push_back(clips_.back().intersect(clip)); }
    void popClip();

    // The record of what was drawn, for the companion file.
    void record(DrawnItem item) { drawn_.add(std::move(item)); }
    std::string pathOf(const GameObject& object) const { return pathOf_ ? pathOf_(object) : std::string(); }

    const std::vector<ScreenItem>& items() const { return items_; }
    DrawnItems& drawn() { return drawn_; }
    const DrawnItems& drawn() const { return drawn_; }

private:
    std::vector<ScreenItem> items_;
    std::vector<Rect> clips_{Rect{}};
    DrawnItems drawn_;
    PathOf pathOf_;
};

} // namespace engine
