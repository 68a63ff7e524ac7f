/*
 * Draws the laid-out widgets with an ImGui draw list and records them in DrawnItems. draw runs the
 * layout, opens one full-screen window that takes no input, and hands each shown widget to
 * drawWidget, which chooses by component: a button, slider, toggle or field first, and otherwise
 * an image and a text. When the walk is over, markBlocked goes back over the new records and
 * switches off controls that lie under a touch-blocking panel. Drawing and record start from the
 * same widget rectangle, so a change to one usually needs the other looked at.
 */
#include "app/window/WidgetView.h"

#include "app/ObjectPath.h"
#include "match/DamageFlash.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

using engine::GameObject;
using engine::Rect;

constexpr ImU32 textColour = IM_COL32(242, 244, 248, 255);
constexpr ImU32 disabledTextColour = IM_COL32(160, 164, 172, 255);
constexpr ImU32 buttonColour = IM_COL32(38, 118, 204, 255);
constexpr ImU32 disabledColour = IM_COL32(78, 82, 92, 255);
constexpr ImU32 outlineColour = IM_COL32(255, 255, 255, 70);
constexpr ImU32 trackColour = IM_COL32(30, 33, 40, 230);
constexpr ImU32 fillColour = IM_COL32(82, 200, 120, 255);
constexpr ImU32 fieldColour = IM_COL32(244, 245, 250, 255);
constexpr ImU32 fieldTextColour = IM_COL32(28, 30, 38, 255);

ImVec2 topLeft(const Rect& rect) { return {rect.x0, rect.y0}; }
ImVec2 bottomRight(const Rect& rect) { return {rect.x1, rect.y1}; }

// Clamping keeps a part outside 0 to 1 from spilling into the neighbouring channel when the bytes
// are packed.
ImU32 colourOf(const glm::vec4& colour) {
    auto byte = [](float value) { return int(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a));
}

// A colour a little darker (a pressed button) or greyer (a disabled one).
ImU32 darker(ImU32 colour, float by) {
    // Alpha is left as it is, so a half-transparent button stays half-transparent while pressed.
    // With `by` at 0.7 a channel of 200 becomes 140.
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(colour);
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x * by, c.y * by, c.z * by, c.w));
}

// A fifth of the shorter side, at most 10 pixels: a 200 by 30 button gets 6, and a 200 by 80 one
// is held at 10 instead of 16.
float rounding(const Rect& rect) { return std::min(10.0f, std::min(rect.width(), rect.height()) * 0.2f); }

// True for a child without a RectTransform under a button or toggle. The layout's walk hands out
// RectTransforms and so does not reach such a child; its parent has to draw the text. A child with
// a rectangle answers false, because it gets its own turn and would otherwise appear twice.
bool isLabelOf(const GameObject& object) {
    const GameObject* parent = object.parent();
    return parent && !object.getComponent<engine::RectTransform>() &&
           (parent->getComponent<engine::Button>() || parent->getComponent<engine::Toggle>());
}

// A field's child text shows what is typed; the field itself draws it.
bool isFieldText(const GameObject& object) {
    // Without this test the text would be drawn a second time when the walk reaches the child.
    const GameObject* parent = object.parent();
    return parent && parent->getComponent<engine::InputField>();
}

// Where the value stands in its range, from 0 to 1: 30 in a range of 20 to 40 gives 0.5. A range
// that is empty or reversed gives 0, which also avoids a division by zero.
float sliderFraction(const engine::Slider& slider) {
    float span = slider.maxValue() - slider.minValue();
    return span > 0.0f ? std::clamp((slider.value() - slider.minValue()) / span, 0.0f, 1.0f) : 0.0f;
}

DrawnItem recordOf(const char* kind, const engine::RectTransform& widget, std::string text) {
    Rect rect = widget.rect();
    DrawnItem item(kind, objectPath(widget.gameObject()), std::move(text), rect.x0, rect.y0, rect.x1, rect.y1);
    Rect clip = widget.clipRect();
    Rect screen = widget.engine().screen().bounds();
    // The clip is recorded only when it fails to cover the whole screen; a clip that covers it
    // cuts off nothing a person could see.
    if (!clip.containsRect(screen)) item.clip = DrawnRect{clip.x0, clip.y0, clip.x1, clip.y1};
    return item;
}

// An image is its colour over its rectangle; its x scale and fill shorten it from the left (a bar
// growing), and a turn about z turns it (a spinner).
void drawImage(ImDrawList& list, const GameObject& object, const engine::Image& image, Rect rect) {
    glm::vec3 scale = object.transform().localScale;
    // The clamps mean that scale can shrink an image but not enlarge it. The left edge and the
    // vertical middle stay put: a 100 by 20 image with fillAmount 0.5, x scale 1 and y scale 0.5
    // becomes 50 by 10, with its top 5 pixels lower.
    float fill = std::clamp(image.fillAmount * scale.x, 0.0f, 1.0f);
    float height = rect.height() * std::clamp(scale.y, 0.0f, 1.0f);
    rect.y0 += (rect.height() - height) * 0.5f;
    rect.y1 = rect.y0 + height;
    rect.x1 = rect.x0 + rect.width() * fill;
    if (rect.empty()) return;
    float degrees = object.transform().localEulerDegrees().z;
    ImU32 colour = colourOf(image.color);
    // Taken after the shrinking above, so a round sprite is scaled down, not cut: a 100 by 100
    // circle filled to 0.5 has 50 by 100 left and is drawn with radius 25 at the middle of that
    // left half.
    ImVec2 middle((rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f);
    float radius = std::min(rect.width(), rect.height()) * 0.5f;
    if (image.sprite == "circle") return list.AddCircleFilled(middle, radius, colour, 48);
    if (image.sprite == "ring") return list.AddCircle(middle, radius * 0.9f, colour, 48, std::max(2.0f, radius * 0.12f));
    // A coin has two fixed golds, so image.color has no effect on it.
    if (image.sprite == "coin") {
        list.AddCircleFilled(middle, radius, IM_COL32(236, 180, 40, 255), 32);
        list.AddCircle(middle, radius * 0.7f, IM_COL32(255, 224, 120, 255), 32, std::max(1.5f, radius * 0.14f));
        return;
    }
    // Whole turns count as no turn, so 360 or -720 degrees still gets the rounded rectangle. Other
    // angles go to the quad below, which has square corners.
    if (std::fmod(std::abs(degrees), 360.0f) < 0.01f) {
        list.AddRectFilled(topLeft(rect), bottomRight(rect), colour, rounding(rect));
        return;
    }
    ImVec2 centre((rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f);
    float c = std::cos(glm::radians(degrees));
    float s = std::sin(glm::radians(degrees));
    std::array<ImVec2, 4> corners;
    // The corners run round the rectangle in order; swapping two neighbours would make the quad
    // cross itself.
    std::array<ImVec2, 4> offsets{ImVec2(-1, -1), ImVec2(1, -1), ImVec2(1, 1), ImVec2(-1, 1)};
    for (std::size_t i = 0; i < 4; ++i) {
        float x = offsets[i].x * rect.width() * 0.5f;
        float y = offsets[i].y * rect.height() * 0.5f;
        // At 90 degrees c is 0 and s is 1, so the top-left corner lands at the bottom left: a
        // positive angle turns counter-clockwise as seen on the screen.
        corners[i] = ImVec2(centre.x + x * c + y * s, centre.y - x * s + y * c); // screen y grows down
    }
    list.AddQuadFilled(corners[0], corners[1], corners[2], corners[3], colour);
}

} // namespace

// The object's own text wins if it is not empty; otherwise the first active direct child with some
// text gives the label. Deeper descendants are not searched, and an object with neither gets an
// empty label.
std::string WidgetView::labelOf(const GameObject& object) {
    if (auto* own = object.getComponent<engine::Text>(); own && !own->text.empty()) return own->text;
    for (auto& child : object.children())
        if (auto* text = child->getComponent<engine::Text>(); text && child->activeInHierarchy() && !text->text.empty())
            return text->text;
    return "";
}

void WidgetView::draw(DrawnItems& drawn) {
    engine::UiLayout& layout = engine::uiLayout(engine_);
    // Must run before the walk below, which reads the widgets' rectangles.
    layout.layout();
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(io.DisplaySize);
    // NoInputs lets the mouse through to what lies beneath, and NoBringToFrontOnFocus keeps this
    // full-screen layer from rising over other windows.
    constexpr ImGuiWindowFlags layer = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                       ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
                                       ImGuiWindowFlags_NoNav;
    // Padding or a border would pull the window's own clip in from the screen edges, and the
    // widgets' clips are intersected with it. The two pushes are matched by PopStyleVar(2) after
    // End, so the counts must change together.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##screen", nullptr, layer);
    ImDrawList& list = *ImGui::GetWindowDrawList();
    // The caller's list may already hold items; those before this index are not this call's and
    // markBlocked leaves them alone.
    std::size_t first = drawn.items().size();
    // Each entry keeps a panel's path, its visible part and the number of items recorded by the
    // time it was drawn. The slash added to the path makes the prefix test match descendants only:
    // root/Shop/ does not match root/ShopList.
    std::vector<Blocker> blockers;
    layout.forEachShown([&](engine::RectTransform& widget) {
        Rect clip = widget.clipRect();
        list.PushClipRect(topLeft(clip), bottomRight(clip), true);
        drawWidget(list, widget, drawn);
        list.PopClipRect();
        if (widget.blocksTouches)
            blockers.push_back({objectPath(widget.gameObject()) + "/", widget.visibleRect(), drawn.items().size()});
    });
    ImGui::End();
    ImGui::PopStyleVar(2);
    // Waits for the end of the walk, since a panel affects controls recorded before it.
    markBlocked(drawn, first, blockers);
}

// A control under a panel drawn over it that takes every touch (a dialog) cannot be used now.
void WidgetView::markBlocked(DrawnItems& drawn, std::size_t first, const std::vector<Blocker>& blockers) {
    for (std::size_t i = first; i < drawn.items().size(); ++i) {
        DrawnItem& item = drawn.item(i);
        if (!item.interactable) continue;
        // Only the control's middle is tested. A control from x 100 to 200 has it at 150, so a
        // panel starting at 180 leaves it usable, while one starting at 140 and covering its
        // middle height switches it off.
        float x = (item.x0 + item.x1) * 0.5f;
        float y = (item.y0 + item.y1) * 0.5f;
        // A panel acts on items with a lower index than its count and outside its own subtree, so
        // a dialog's buttons stay usable. With a count of 5, items from index 5 on were drawn over
        // the panel and are left alone.
        for (const Blocker& blocker : blockers)
            if (blocker.drawnBefore > i && !item.path.starts_with(blocker.path) && blocker.rect.contains(x, y))
                item.interactable = false;
    }
}

// Each control branch returns, so a button's own image and text serve as its look and are not
// recorded again as items of their own. An object with several controls is treated as the first
// one tested here. Without a control, an object can yield both an image and a text record, the
// text drawn over the image.
void WidgetView::drawWidget(ImDrawList& list, engine::RectTransform& widget, DrawnItems& drawn) {
    GameObject& object = widget.gameObject();
    Rect rect = widget.rect();
    auto* image = object.getComponent<engine::Image>();
    auto* text = object.getComponent<engine::Text>();
    if (auto* button = object.getComponent<engine::Button>()) {
        bool enabled = button->interactable;
        ImU32 base = image ? colourOf(image->color) : buttonColour;
        // Disabled is tested before pressed, so holding the mouse on a disabled button does not
        // change its colour.
        ImU32 fill = !enabled ? disabledColour : pressed(rect) ? darker(base, 0.7f) : base;
        if (image && image->sprite == "circle") {
            ImVec2 middle((rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f);
            float radius = std::min(rect.width(), rect.height()) * 0.5f;
            list.AddCircleFilled(middle, radius, fill, 48);
            list.AddCircle(middle, radius, outlineColour, 48, 2.0f);
        } else {
            list.AddRectFilled(topLeft(rect), bottomRight(rect), fill, rounding(rect));
            list.AddRect(topLeft(rect), bottomRight(rect), outlineColour, rounding(rect), 0, 1.5f);
        }
        if (text && !text->text.empty()) drawText(list, rect, text->text, enabled ? textColour : disabledTextColour);
        for (auto& child : object.children()) // labels without a rectangle of their own
            if (auto* label = child->getComponent<engine::Text>(); label && isLabelOf(*child) && child->activeInHierarchy())
                drawText(list, rect, label->text, enabled ? textColour : disabledTextColour);
        // The record's text is the button's own Text and may be empty, while the label can also
        // come from a child, so a button worded by a child can still be named.
        DrawnItem item = recordOf("button", widget, text ? text->text : "");
        item.label = labelOf(object);
        item.interactable = enabled;
        drawn.add(std::move(item));
        return;
    }
    if (auto* slider = object.getComponent<engine::Slider>()) {
        float fraction = sliderFraction(*slider);
        // A slider that cannot be used is shown as a progress bar: the track fills the whole
        // rectangle, with no label, number or knob drawn. Its label still goes into the record.
        bool bar = !slider->interactable;
        Rect track = rect;
        std::string label = labelOf(object);
        if (!bar && !label.empty()) { // the label over the left of the upper half, the value on its right
            // In a 200 by 100 rectangle the label gets 150 by 45, the number 50 by 45 beside it,
            // and the track the lower 55.
            float split = rect.y0 + rect.height() * 0.45f;
            drawText(list, {rect.x0, rect.y0, rect.x1 - rect.width() * 0.25f, split}, label, textColour, false);
            // Rounding to whole tenths first carries correctly: 1.96 becomes 20 and prints as 2.0.
            // The sign is added by hand because -0.5 becomes -5, whose whole part is 0 and would
            // lose it.
            long tenths = std::lround(double(slider->value()) * 10.0); // one decimal, a point whatever the locale
            std::string value = (tenths < 0 ? "-" : "") + std::to_string(std::labs(tenths) / 10) + "." +
                                std::to_string(std::labs(tenths) % 10);
            drawText(list, {rect.x1 - rect.width() * 0.25f, rect.y0, rect.x1, split}, value, textColour);
            track.y0 = split;
        }
        if (!bar) { // a thin track with a knob
            float middle = (track.y0 + track.y1) * 0.5f;
            // Sizes follow the height left for the track: 50 pixels give a track 14 thick, inset
            // by 20 at each end, and a knob of radius 25.2. The minimum keeps the track at least 6
            // thick on a small slider.
            float half = std::max(3.0f, track.height() * 0.14f);
            float inset = track.height() * 0.4f;
            track = {rect.x0 + inset, middle - half, rect.x1 - inset, middle + half};
        }
        list.AddRectFilled(topLeft(track), bottomRight(track), trackColour, rounding(track));
        Rect filled = track;
        filled.x1 = track.x0 + track.width() * fraction;
        if (!filled.empty()) list.AddRectFilled(topLeft(filled), bottomRight(filled), fillColour, rounding(filled));
        if (!bar) {
            // filled.x1 is set even when there is no fill to draw, so at fraction 0 the knob sits
            // at the track's left end.
            ImVec2 knob(filled.x1, (track.y0 + track.y1) * 0.5f);
            float knobRadius = std::max(6.0f, (track.y1 - track.y0) * 1.8f);
            list.AddCircleFilled(knob, knobRadius, pressed(rect) ? IM_COL32(200, 210, 225, 255) : textColour, 32);
        }
        DrawnItem item = recordOf(bar ? "bar" : "slider", widget, std::to_string(slider->value()));
        item.label = std::move(label);
        item.interactable = !bar;
        // This is the fraction, not the slider's value: at 30 in a range of 20 to 40 the record's
        // text holds 30 and this holds 0.5.
        item.more["value"] = fraction;
        drawn.add(std::move(item));
        return;
    }
    if (auto* toggle = object.getComponent<engine::Toggle>()) {
        // The box is a square as high as the rectangle. In a 200 by 40 toggle it takes the left 40
        // pixels and the label starts at 52.
        float side = rect.height();
        Rect box{rect.x0, rect.y0, rect.x0 + side, rect.y1};
        list.AddRectFilled(topLeft(box), bottomRight(box), toggle->isOn() ? buttonColour : trackColour, rounding(box));
        list.AddRect(topLeft(box), bottomRight(box), outlineColour, rounding(box), 0, 1.5f);
        if (toggle->isOn()) {
            // The tick is two strokes sharing the point b: in a box of side 100 they run from (22,
            // 52) down to (42, 72) and up to (78, 30).
            ImVec2 a(box.x0 + side * 0.22f, box.y0 + side * 0.52f), b(box.x0 + side * 0.42f, box.y0 + side * 0.72f),
                c(box.x0 + side * 0.78f, box.y0 + side * 0.3f);
            list.AddLine(a, b, textColour, std::max(2.0f, side * 0.1f));
            list.AddLine(b, c, textColour, std::max(2.0f, side * 0.1f));
        }
        std::string label = labelOf(object);
        drawText(list, {box.x1 + side * 0.3f, rect.y0, rect.x1, rect.y1}, label, textColour, false);
        DrawnItem item = recordOf("toggle", widget, toggle->isOn() ? "on" : "off");
        item.label = std::move(label);
        item.interactable = true;
        drawn.add(std::move(item));
        return;
    }
    if (auto* field = object.getComponent<engine::InputField>()) {
        bool focused = engine::eventSystem(engine_).selected() == &object;
        // Focus and a press share the frame's colour; the thicker line is what tells a focused
        // field apart.
        ImU32 frame = focused || pressed(rect) ? buttonColour : outlineColour;
        list.AddRectFilled(topLeft(rect), bottomRight(rect), field->interactable ? fieldColour : disabledTextColour,
                           rounding(rect));
        list.AddRect(topLeft(rect), bottomRight(rect), frame, rounding(rect), 0, focused ? 4.0f : 2.0f);
        float inset = rect.height() * 0.25f;
        Rect inner{rect.x0 + inset, rect.y0, rect.x1 - inset, rect.y1};
        float end = drawText(list, inner, field->text(), fieldTextColour, false);
        if (focused) { // the caret after the last character
            // An empty field makes drawText answer inner.x0, so the caret stands 2 pixels inside
            // it. The upper limit keeps the caret within the field when the text fills it.
            float x = std::min(std::round(std::max(end, inner.x0) + 2.0f), inner.x1);
            list.AddLine({x, rect.y0 + inset * 0.8f}, {x, rect.y1 - inset * 0.8f}, fieldTextColour, 3.0f);
        }
        DrawnItem item = recordOf("field", widget, field->text());
        item.interactable = field->interactable;
        // The key is present only on a focused field, so its absence means not focused.
        if (focused) item.more["focused"] = true;
        drawn.add(std::move(item));
        return;
    }
    if (image) {
        const GameObject* parent = object.parent();
        if (!parent || !parent->getComponent<match::DamageFlash>()) // the HUD's view draws the flash under itself
            drawImage(list, object, *image, rect);
        // Added even when the drawing was left out for a DamageFlash parent, so the listing still
        // holds the image.
        drawn.add(recordOf("image", widget, ""));
    }
    if (text && !isFieldText(object) && !text->text.empty()) {
        drawText(list, rect, text->text, colourOf(text->color), text->centred, text->outlined);
        drawn.add(recordOf("text", widget, text->text));
    }
}

// The text as large as its rectangle's height allows, made smaller until it fits the width.
// Answers where it ends on the right (the rectangle's left edge for no text).
float WidgetView::drawText(ImDrawList& list, const Rect& rect, const std::string& text, ImU32 colour, bool centred,
                           bool outlined) {
    if (text.empty() || rect.empty()) return rect.x0;
    ImFont* font = font_ ? font_ : ImGui::GetFont();
    // A rectangle 50 high and 100 wide starts at size 30. If the text then measures 200 across,
    // the room is 86 and the size drops to 30 * 86 / 200 = 12.9.
    float size = std::clamp(rect.height() * 0.6f, 9.0f, 64.0f);
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
    float room = rect.width() * 0.86f; // a margin on each side: no text touches its button's edges
    if (extent.x > room && extent.x > 0.0f) {
        // Width grows nearly in step with size, so one correction does instead of a loop. The
        // floor of 8 comes before fitting, so a very long text can still be wider than the room.
        // The extent is measured again because the position and the answer depend on it.
        size = std::max(8.0f, size * room / extent.x);
        extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
    }
    // Text that is not centred starts at the very edge, which puts the whole margin on its right.
    float x = centred ? rect.x0 + (rect.width() - extent.x) * 0.5f : rect.x0;
    float y = rect.y0 + (rect.height() - extent.y) * 0.5f;
    if (outlined) {
        // Eight dark copies, each shifted by the outline's width, go in before the text itself,
        // which would otherwise be covered. Size 30 gives 1.8, rounded to 2 pixels; small text
        // still gets 1.
        float width = std::max(1.0f, std::round(size * 0.06f));
        for (ImVec2 step : {ImVec2(-1, -1), ImVec2(1, -1), ImVec2(-1, 1), ImVec2(1, 1), ImVec2(0, -1), ImVec2(0, 1),
                            ImVec2(-1, 0), ImVec2(1, 0)})
            list.AddText(font, size, ImVec2(std::round(x + step.x * width), std::round(y + step.y * width)),
                         IM_COL32(10, 10, 14, 255), text.c_str());
    }
    list.AddText(font, size, ImVec2(std::round(x), std::round(y)), colour, text.c_str());
    return x + extent.x;
}

// Looks only at the present moment: the left button is down and the mouse is inside. A press that
// began elsewhere and was dragged in counts as well.
bool WidgetView::pressed(const Rect& rect) const {
    const ImGuiIO& io = ImGui::GetIO();
    return io.MouseDown[0] && rect.contains(io.MousePos.x, io.MousePos.y);
}

} // namespace app
