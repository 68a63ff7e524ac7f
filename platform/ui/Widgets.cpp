/*
 * Holds the state changes of the value controls and the drawing of the widgets. A setter first
 * brings its input into the allowed form, then compares, stores and notifies, so listeners hear
 * only of real changes and already read the new value. Drawing is const: it reads that state and
 * the laid-out rectangle, adds shapes from back to front, and leaves a record of what is shown.
 * The order of the adds is therefore the look, and a shape moved earlier would be covered by later
 * ones.
 */
#include "platform/ui/Widgets.h"

#include "platform/core/Engine.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WidgetLook.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

// Reversed limits collapse onto the minimum: 5 and 2 give a range of 5 to 5. The value is fitted
// to the new range without calling onValueChanged, even when it moves.
void Slider::setRange(float minValue, float maxValue) {
    min_ = minValue;
    max_ = maxValue < minValue ? minValue : maxValue;
    value_ = clamp(value_);
}

void Slider::setValue(float value) {
    float clamped = clamp(value);
    // The clamped value is compared, so dragging on past an end the slider already stands at
    // notifies nobody. A listener that sets the same value again also stops here instead of
    // recursing.
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float value) { value_ = clamp(value); }

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.invoke(isOn_);
}

namespace {

// In UTF-8 every byte of a character after its first has the top bits 10.
bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The text's first `limit` characters.
void cutToCharacters(std::string& text, int limit) {
    // Counts first bytes only and cuts where the character after the limit begins, so no character
    // is split. With limit 2, "aéb" is cut at byte 3, the start of "b", and "aé" stays; a text
    // within the limit is left as it is.
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (continuesCharacter(text[i])) continue;
        if (count++ == limit) {
            text.resize(i);
            return;
        }
    }
}

} // namespace

void InputField::setText(std::string text) {
    // The cut comes before the comparison: typing into a full field yields the text it already
    // has, and no notification. A limit of zero or less means no limit.
    if (characterLimit > 0) cutToCharacters(text, characterLimit);
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.invoke(text_);
}

void InputField::appendText(std::string_view typed) { setText(text_ + std::string(typed)); }

// Steps back over the continuation bytes, then over the first byte, so a whole character goes:
// "aé" has 3 bytes and keeps 1. An empty text stays empty, and setText then finds no change.
void InputField::eraseLastCharacter() {
    std::size_t end = text_.size();
    while (end > 0 && continuesCharacter(text_[end - 1])) --end;
    if (end > 0) --end;
    setText(text_.substr(0, end));
}

// How each widget draws itself at its laid-out rectangle.

namespace {

// True only for a child without a rectangle: one that has its own is laid out and draws itself,
// and would appear twice if its parent drew it too.
bool isLabelOf(const GameObject& object) {
    const GameObject* parent = object.parent();
    return parent && !object.getComponent<RectTransform>() &&
           (parent->getComponent<Button>() || parent->getComponent<Toggle>());
}

// Where the value lies in the range, from 0 to 1: 4 in a range of 2 to 10 gives 0.25. An empty
// range gives 0 rather than a division by zero.
float sliderFraction(const Slider& slider) {
    float span = slider.maxValue() - slider.minValue();
    return span > 0.0f ? std::clamp((slider.value() - slider.minValue()) / span, 0.0f, 1.0f) : 0.0f;
}

// One decimal, with a point whatever the locale.
std::string tenthsText(float value) {
    // Rounds to whole tenths before the sign is taken, so -0.04 reads "0.0" and not "-0.0", while
    // -2.34 becomes -23 tenths and reads "-2.3".
    long tenths = std::lround(double(value) * 10.0);
    return (tenths < 0 ? "-" : "") + std::to_string(std::labs(tenths) / 10) + "." + std::to_string(std::labs(tenths) % 10);
}

// The shapes the screens make themselves; any other sprite names a kept picture.
bool isMadeShape(const std::string& sprite) { return sprite == "circle" || sprite == "ring"; }

// Draws a circle or ring that fits the shorter side, centred. For any other name it adds nothing
// and answers false, which leaves the painting to the caller.
bool drawSprite(ScreenDrawList& list, const std::string& sprite, const Rect& rect, const glm::vec4& colour) {
    glm::vec2 middle = look::middle(rect);
    float radius = std::min(rect.width(), rect.height()) * 0.5f;
    if (sprite == "circle") list.add(FilledCircle{middle, radius, colour, 48});
    else if (sprite == "ring") list.add(CircleOutline{middle, radius * 0.9f, colour, std::max(2.0f, radius * 0.12f), 48});
    else return false;
    return true;
}

// A rectangle turned about its middle, counter-clockwise on the screen.
FilledQuad turned(const Rect& rect, float degrees, const glm::vec4& colour) {
    // The signs of the sine terms are set for a y that grows downwards: at 90 degrees a point 10
    // to the right of the middle lands 10 above it.
    glm::vec2 centre = look::middle(rect);
    float c = std::cos(glm::radians(degrees));
    float s = std::sin(glm::radians(degrees));
    const std::array<glm::vec2, 4> offsets{glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)};
    FilledQuad quad{{}, colour};
    for (std::size_t i = 0; i < 4; ++i) {
        float x = offsets[i].x * rect.width() * 0.5f;
        float y = offsets[i].y * rect.height() * 0.5f;
        quad.corners[i] = {centre.x + x * c + y * s, centre.y - x * s + y * c}; // screen y grows down
    }
    return quad;
}

} // namespace

void Text::drawOnScreen(ScreenDrawList& list, const RectTransform& placed) const {
    const GameObject* parent = gameObject().parent();
    // Returning here also skips the record, so a field's child text is neither drawn nor listed on
    // its own.
    if (text.empty() || (parent && parent->getComponent<InputField>())) return; // a field draws what is typed in it
    look::drawFittedText(list, placed.rect(), text, color, centred, outlined);
    DrawnItem item = look::recordOf(list, "text", placed, text);
    item.more["size"] = look::fittedTextSize(list, placed.rect(), text); // in pixels, as drawn
    list.record(std::move(item));
}

// An image is its colour over its rectangle; its x scale and fill shorten it from the left (a bar
// growing), and a turn about z turns it (a spinner).
void Image::drawOnScreen(ScreenDrawList& list, const RectTransform& placed) const {
    // Recorded before the early returns below, so an image its owner paints, or one shrunk to
    // nothing, is still listed, with its full laid-out rectangle.
    DrawnItem item = look::recordOf(list, "image", placed, "");
    if (!sprite.empty() && !isMadeShape(sprite)) item.more["picture"] = sprite; // which kept picture it shows
    list.record(std::move(item));
    if (drawnByOwner) return;
    const Transform& transform = gameObject().transform();
    Rect rect = placed.rect();
    // Fill and x scale multiply: 0.5 of each leaves a quarter of the width.
    float fill = std::clamp(fillAmount * transform.localScale.x, 0.0f, 1.0f);
    float height = rect.height() * std::clamp(transform.localScale.y, 0.0f, 1.0f);
    // The y scale shrinks about the middle: 40 high at 0.5 moves the top down 10 and leaves 20.
    // The top must move before the bottom is set from it.
    rect.y0 += (rect.height() - height) * 0.5f;
    rect.y1 = rect.y0 + height;
    rect.x1 = rect.x0 + rect.width() * fill;
    if (rect.empty() || (!sprite.empty() && drawSprite(list, sprite, rect, color))) return;
    float degrees = transform.localEulerDegrees().z;
    // Whole turns count as none. An unturned image keeps the rounded corners that a turned quad
    // does not have.
    if (std::fmod(std::abs(degrees), 360.0f) >= 0.01f) return list.add(turned(rect, degrees, color));
    if (sprite.empty()) list.add(FilledRect{rect, color, look::rounding(rect)});
    else list.add(ScreenPicture{rect, sprite, color, look::rounding(rect)});
}

void Button::drawOnScreen(ScreenDrawList& list, const RectTransform& placed) const {
    Rect rect = placed.rect();
    auto* image = gameObject().getComponent<Image>();
    auto* text = gameObject().getComponent<Text>();
    glm::vec4 base = image ? image->color : look::buttonColour;
    // Disabled is tested first, so a finger on a disabled button does not darken it.
    glm::vec4 fill = !interactable ? look::disabledColour : look::pressed(placed, rect) ? look::darker(base, 0.7f) : base;
    if (image && image->sprite == "circle") {
        float radius = std::min(rect.width(), rect.height()) * 0.5f;
        list.add(FilledCircle{look::middle(rect), radius, fill, 48});
        list.add(CircleOutline{look::middle(rect), radius, look::outlineColour, 2.0f, 48});
    } else {
        list.add(FilledRect{rect, fill, look::rounding(rect)});
        // The upper half catches the light: a button stands out of the screen rather than lies flat on it.
        Rect shine{rect.x0 + 2.0f, rect.y0 + 2.0f, rect.x1 - 2.0f, rect.y0 + rect.height() * 0.5f};
        // On a button only a few pixels high the two-pixel inset leaves no room for the shine, and
        // it is left out.
        if (!shine.empty()) list.add(FilledRect{shine, look::shineColour, look::rounding(shine)});
        list.add(RectOutline{rect, look::outlineColour, look::rounding(rect), 1.5f});
    }
    glm::vec4 ink = interactable ? look::textColour : look::disabledTextColour;
    DrawnItem item = look::recordOf(list, "button", placed, text ? text->text : "");
    Rect labelRect = rect;
    // The top share is kept free for an icon: 0.6 of a button 100 high leaves the lower 40 for the
    // label. The cap of 0.9 keeps at least a tenth.
    labelRect.y0 += rect.height() * std::clamp(iconShare, 0.0f, 0.9f);
    // Writes into the record by reference, so it must run before the record is moved into the
    // list. With several labels the last one's size stays.
    auto drawLabel = [&](const std::string& words) {
        look::drawFittedText(list, labelRect, words, ink);
        item.more["size"] = look::fittedTextSize(list, labelRect, words); // the label's, in pixels
    };
    if (text && !text->text.empty()) drawLabel(text->text);
    for (auto& child : gameObject().children()) // labels without a rectangle of their own
        if (auto* label = child->getComponent<Text>(); label && isLabelOf(*child) && child->activeInHierarchy())
            drawLabel(label->text);
    item.label = look::labelOf(gameObject());
    item.interactable = interactable;
    list.record(std::move(item));
}

void Slider::drawOnScreen(ScreenDrawList& list, const RectTransform& placed) const {
    Rect rect = placed.rect();
    float fraction = sliderFraction(*this);
    // A slider that cannot be used is drawn as a plain progress bar, without knob, label or
    // number; its label still goes into the record.
    bool bar = !interactable;
    Rect track = rect;
    std::string label = look::labelOf(gameObject());
    if (!bar && !label.empty()) { // the label over the left of the upper half, the value on its right
        // In a rectangle of 400 by 100 the words get the top 45 pixels, the label 300 wide and the
        // number 100, and the track moves into the 55 below.
        float split = rect.y0 + rect.height() * 0.45f;
        look::drawFittedText(list, {rect.x0, rect.y0, rect.x1 - rect.width() * 0.25f, split}, label, look::textColour,
                             false);
        look::drawFittedText(list, {rect.x1 - rect.width() * 0.25f, rect.y0, rect.x1, split}, tenthsText(value()),
                             look::textColour);
        track.y0 = split;
    }
    if (!bar) { // a thin track with a knob
        // All three are taken from the full height before the track is replaced by the thin one:
        // 55 high gives a half thickness of 7.7 and an inset of 22 at each end.
        float middle = (track.y0 + track.y1) * 0.5f;
        float half = std::max(3.0f, track.height() * 0.14f);
        float inset = track.height() * 0.4f;
        track = {rect.x0 + inset, middle - half, rect.x1 - inset, middle + half};
    }
    list.add(FilledRect{track, look::trackColour, look::rounding(track)});
    Rect filled = track;
    // At fraction 0 this is empty and not drawn, but its right edge still places the knob, at the
    // track's left end.
    filled.x1 = track.x0 + track.width() * fraction;
    if (!filled.empty()) list.add(FilledRect{filled, look::fillColour, look::rounding(filled)});
    if (!bar) {
        glm::vec2 knob(filled.x1, (track.y0 + track.y1) * 0.5f);
        // Measured on the track after thinning: 15.4 high gives a radius of about 28.
        float knobRadius = std::max(6.0f, (track.y1 - track.y0) * 1.8f);
        list.add(FilledCircle{knob, knobRadius, look::pressed(placed, rect) ? look::rgba(200, 210, 225, 255) : look::textColour, 32});
    }
    // The text carries the value in the slider's own range, while "value" below carries the
    // fraction from 0 to 1.
    DrawnItem item = look::recordOf(list, bar ? "bar" : "slider", placed, std::to_string(value()));
    item.label = std::move(label);
    item.interactable = !bar;
    item.more["value"] = fraction;
    list.record(std::move(item));
}

void Toggle::drawOnScreen(ScreenDrawList& list, const RectTransform& placed) const {
    Rect rect = placed.rect();
    float side = rect.height();
    // The box is a square as wide as the toggle is high, at the left end; the rest of the width is
    // the label's. At a height of 40 the label starts 52 from the left.
    Rect box{rect.x0, rect.y0, rect.x0 + side, rect.y1};
    list.add(FilledRect{box, isOn() ? look::buttonColour : look::trackColour, look::rounding(box)});
    list.add(RectOutline{box, look::outlineColour, look::rounding(box), 1.5f});
    if (isOn()) { // a tick
        // The tick's corners are shares of the side, so it scales with the box: a short stroke
        // down to b, then a longer one up to c.
        glm::vec2 a(box.x0 + side * 0.22f, box.y0 + side * 0.52f), b(box.x0 + side * 0.42f, box.y0 + side * 0.72f),
            c(box.x0 + side * 0.78f, box.y0 + side * 0.3f);
        list.add(ScreenLine{a, b, look::textColour, std::max(2.0f, side * 0.1f)});
        list.add(ScreenLine{b, c, look::textColour, std::max(2.0f, side * 0.1f)});
    }
    std::string label = look::labelOf(gameObject());
    look::drawFittedText(list, {box.x1 + side * 0.3f, rect.y0, rect.x1, rect.y1}, label, look::textColour, false);
    DrawnItem item = look::recordOf(list, "toggle", placed, isOn() ? "on" : "off");
    item.label = std::move(label);
    item.interactable = true;
    list.record(std::move(item));
}

// The field being typed into has a marked frame and a caret after its text.
void InputField::drawOnScreen(ScreenDrawList& list, const RectTransform& placed) const {
    Rect rect = placed.rect();
    // Focus is asked of the event system on each draw, not stored here, and belongs to the object
    // rather than to this component.
    bool focused = eventSystem(engine()).selected() == &gameObject();
    glm::vec4 frame = focused || look::pressed(placed, rect) ? look::buttonColour : look::outlineColour;
    list.add(FilledRect{rect, interactable ? look::fieldColour : look::disabledTextColour, look::rounding(rect)});
    list.add(RectOutline{rect, frame, look::rounding(rect), focused ? 4.0f : 2.0f});
    float inset = rect.height() * 0.25f;
    Rect inner{rect.x0 + inset, rect.y0, rect.x1 - inset, rect.y1};
    // The end of the text places the caret; for an empty text it is the inner left edge, so the
    // caret stands at the start.
    float end = look::drawFittedText(list, inner, text_, look::fieldTextColour, false);
    if (focused) {
        // Two pixels after the text, on a whole pixel: a text ending at 100.4 puts it at 102. It
        // never passes the inner right edge, even when the text does.
        float x = std::min(std::round(std::max(end, inner.x0) + 2.0f), inner.x1);
        list.add(ScreenLine{{x, rect.y0 + inset * 0.8f}, {x, rect.y1 - inset * 0.8f}, look::fieldTextColour, 3.0f});
    }
    DrawnItem item = look::recordOf(list, "field", placed, text_);
    item.interactable = interactable;
    // Set only while focused; a reader of the record must take its absence as not focused.
    if (focused) item.more["focused"] = true;
    list.record(std::move(item));
}

} // namespace engine
