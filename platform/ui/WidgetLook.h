// What the widgets share when they draw themselves: the screens' colours, a text fitted to a
// rectangle, the pressed look under a finger, and the record of a widget for the screenshot's list.
#pragma once

#include "platform/core/Rect.h"
#include "platform/render/ScreenDrawList.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

class GameObject;
class RectTransform;

namespace look {

constexpr glm::vec4 rgba(float r, float g, float b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

constexpr glm::vec4 textColour = rgba(242, 244, 248, 255);
constexpr glm::vec4 disabledTextColour = rgba(160, 164, 172, 255);
constexpr glm::vec4 buttonColour = rgba(38, 118, 204, 255);
constexpr glm::vec4 disabledColour = rgba(78, 82, 92, 255);
constexpr glm::vec4 outlineColour = rgba(255, 255, 255, 70);
constexpr glm::vec4 shineColour = rgba(255, 255, 255, 34); // over a button's upper half
constexpr glm::vec4 trackColour = rgba(30, 33, 40, 230);
constexpr glm::vec4 fillColour = rgba(82, 200, 120, 255);
constexpr glm::vec4 fieldColour = rgba(244, 245, 250, 255);
constexpr glm::vec4 fieldTextColour = rgba(28, 30, 38, 255);
constexpr glm::vec4 outlineOfText = rgba(10, 10, 14, 255);

// A colour as it is painted (in steps of 1/255), a little darker: a pressed button.
glm::vec4 darker(const glm::vec4& colour, float by);
// The corners' radius of a widget of this size.
float rounding(const Rect& rect);
glm::vec2 middle(const Rect& rect);

// The size of a text made as large as the rectangle's height allows, then smaller until it fits the width.
float fittedTextSize(const ScreenDrawList& list, const Rect& rect, const std::string& text);
// The text at its fitted size, with a
// dark outline when asked. Answers where it ends on the right (the rectangle's left edge for none).
float drawFittedText(ScreenDrawList& list, const Rect& rect, const std::string& text, const glm::vec4& colour,
                     bool centred = true, bool outlined = false);

// A finger (or the mouse) is down on the rectangle now.
bool pressed(const RectTransform& placed, const Rect& rect);

// The record of a widget: its kind, its object, its text, its rectangle, and its clip when a scroll
// view cuts it.
DrawnItem recordOf(const ScreenDrawList& list, const char* kind, const RectTransform& placed, std::string text);

// What a person reads on a control: its own text, else the first text among its shown children.
std::string labelOf(const GameObject& object);

} // namespace look
} // namespace engine
