/*
 * Gives the widgets their common look and the facts they report about themselves. Sizes and
 * colours are worked out from a rectangle alone, while the press test and the record read the
 * engine's touches and screen through the placed widget. Nothing is kept between calls, so a size
 * measured again for a record matches the one drawn.
 */
#include "platform/ui/WidgetLook.h"

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine::look {

// Rounds to whole 255ths before multiplying, and leaves alpha alone: red 38 by 0.7 gives 26.6.
glm::vec4 darker(const glm::vec4& colour, float by) {
    auto step = [](float part) { return std::round(std::clamp(part, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    return {step(colour.r) * by, step(colour.g) * by, step(colour.b) * by, step(colour.a)};
}

// A fifth of the shorter side, capped at 10 pixels: a 100 by 40 rectangle gets 8.
float rounding(const Rect& rect) { return std::min(10.0f, std::min(rect.width(), rect.height()) * 0.2f); }

glm::vec2 middle(const Rect& rect) { return {(rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f}; }

float fittedTextSize(const ScreenDrawList& list, const Rect& rect, const std::string& text) {
    float size = std::clamp(rect.height() * 0.6f, 9.0f, 96.0f);
    float width = list.measureText(text, size).x;
    float room = rect.width() * 0.86f; // a margin on each side: no text touches its button's edges
    // Scales by the overshoot, as width grows with size: 344 measured at size 30 in a room of 172
    // gives 15. The floor of 8 wins over the fit.
    if (width > room && width > 0.0f) size = std::max(8.0f, size * room / width);
    return size;
}

float drawFittedText(ScreenDrawList& list, const Rect& rect, const std::string& text, const glm::vec4& colour,
                     bool centred, bool outlined) {
    if (text.empty() || rect.empty()) return rect.x0;
    float size = fittedTextSize(list, rect, text);
    glm::vec2 extent = list.measureText(text, size);
    float x = centred ? rect.x0 + (rect.width() - extent.x) * 0.5f : rect.x0;
    float y = rect.y0 + (rect.height() - extent.y) * 0.5f;
    // Eight shifted copies go in first, so that the text itself covers their middle.
    if (outlined) {
        float width = std::max(1.0f, std::round(size * 0.06f));
        for (glm::vec2 step : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1),
                               glm::vec2(0, -1), glm::vec2(0, 1), glm::vec2(-1, 0), glm::vec2(1, 0)})
            list.add(ScreenText{{std::round(x + step.x * width), std::round(y + step.y * width)}, size, text,
                                outlineOfText});
    }
    list.add(ScreenText{{std::round(x), std::round(y)}, size, text, colour});
    return x + extent.x;
}

bool pressed(const RectTransform& placed, const Rect& rect) {
    Engine& engine = placed.engine();
    float height = float(engine.screen().height);
    // A finger that lifted or was cancelled this frame no longer counts as down.
    for (const Touch& touch : engine.input().touches())
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled &&
            rect.contains(touch.position.x, height - touch.position.y)) // touches count from the bottom
            return true;
    return false;
}

DrawnItem recordOf(const ScreenDrawList& list, const char* kind, const RectTransform& placed, std::string text) {
    Rect rect = placed.rect();
    DrawnItem item(kind, list.pathOf(placed.gameObject()), std::move(text), rect.x0, rect.y0, rect.x1, rect.y1);
    // A clip that covers the whole screen cuts nothing, so the record goes without one.
    Rect clip = placed.clipRect();
    if (!clip.containsRect(placed.engine().screen().bounds())) item.clip = DrawnRect{clip.x0, clip.y0, clip.x1, clip.y1};
    return item;
}

std::string labelOf(const GameObject& object) {
    if (auto* own = object.getComponent<Text>(); own && !own->text.empty()) return own->text;
    // Only direct children are searched, in order; hidden or empty texts are passed over.
    for (auto& child : object.children())
        if (auto* text = child->getComponent<Text>(); text && child->activeInHierarchy() && !text->text.empty())
            return text->text;
    return "";
}

} // namespace engine::look
