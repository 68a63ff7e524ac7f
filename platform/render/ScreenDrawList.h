// What a frame draws over the world, in screen pixels from the top-left, in the order it is drawn:
// flat shapes, texts and pictures, each cut to the clip rectangle in force when it was added; and
// beside them the list of what was drawn where, the screenshot's companion file. Components that
// draw on the screen (the widgets, ScreenDrawable) fill it; the window hands it to the painter,
// which also tells how wide a text is drawn.
#pragma once

#include "platform/core/Rect.h"
#include "platform/render/DrawnItems.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class GameObject;

struct FilledRect {
    Rect rect;
    glm::vec4 colour;
    float rounding = 0.0f; // the corners' radius in pixels
};
struct RectOutline {
    Rect rect;
    glm::vec4 colour;
    float rounding = 0.0f;
    float width = 1.0f;
};
struct FilledCircle {
    glm::vec2 centre;
    float radius;
    glm::vec4 colour;
    int segments = 12; // of the polygon that draws it
};
struct CircleOutline {
    glm::vec2 centre;
    float radius;
    glm::vec4 colour;
    float width;
    int segments = 12;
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
// The screens' own font, as large as a text's rectangle allows, and the smaller one of the floating
// numbers over the world.
enum class ScreenFont { Screen, Small };
struct ScreenText {
    glm::vec2 at; // the top-left corner of its first line
    float pixels; // the font's height
    std::string text;
    glm::vec4 colour;
    ScreenFont font = ScreenFont::Screen;
};
// A picture by name (one the renderer keeps, such as an item's figure) stretched over a rectangle;
// the tint multiplies it. A name the painter does not know draws as a rectangle of the tint.
struct ScreenPicture {
    Rect rect;
    std::string picture;
    glm::vec4 tint{1.0f};
    float rounding = 0.0f;
};
using ScreenShape = std::variant<FilledRect, RectOutline, FilledCircle, CircleOutline, FilledQuad, ScreenLine,
                                 ScreenText, ScreenPicture>;

struct ScreenItem {
    ScreenShape shape;
    Rect clip;
};

class ScreenDrawList {
public:
    using PathOf = std::function<std::string(const GameObject&)>;
    // The width and height a text takes in a font at a height in pixels.
    using TextMeasure = std::function<glm::vec2(std::string_view text, float pixels, ScreenFont font)>;

    // Empties the list for a frame on a screen of this size; `pathOf` names an object in the records.
    void begin(int width, int height, PathOf pathOf);

    void add(ScreenShape shape) { items_.push_back({std::move(shape), clips_.back()}); }
    // What is added until the matching popClip() is cut to this rectangle (inside the one in force).
    void pushClip(const Rect& clip) { clips_.push_back(clips_.back().intersect(clip)); }
    void popClip();

    // The record of what was drawn, for the companion file.
    void record(DrawnItem item) { drawn_.add(std::move(item)); }
    std::string pathOf(const GameObject& object) const { return pathOf_ ? pathOf_(object) : std::string(); }

    // The painter's measure, kept from frame to frame; without one (headless) a character is half
    // as wide as the font is high.
    void setTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }
    glm::vec2 measureText(std::string_view text, float pixels, ScreenFont font = ScreenFont::Screen) const;
    // The clip rectangle in force.
    const Rect& clip() const { return clips_.back(); }

    const std::vector<ScreenItem>& items() const { return items_; }
    DrawnItems& drawn() { return drawn_; }
    const DrawnItems& drawn() const { return drawn_; }

private:
    std::vector<ScreenItem> items_;
    std::vector<Rect> clips_{Rect{}};
    DrawnItems drawn_;
    PathOf pathOf_;
    TextMeasure measure_;
};

} // namespace engine
