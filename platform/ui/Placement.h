// Scene builders place widgets with these: each gives the object its rectangle (or sets the one it
// has) and answers it. Sizes and offsets are in reference pixels (the canvas's 1920x1080).
#pragma once

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

RectTransform& placeRect(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                         glm::vec2 anchoredPosition, glm::vec2 sizeDelta);
// A widget of fixed size whose pivot sits at the same point of its parent (both as fractions from
// the top-left corner), offset by the given reference pixels: placeAt(o, {1,0}, {-20,20}, {200,80})
// puts a 200x80 widget 20 pixels in from the parent's top-right corner.
RectTransform& placeAt(GameObject& object, glm::vec2 point, glm::vec2 offset, glm::vec2 size);
// Covers the parent, kept inset by the given margins (left, top, right, bottom).
RectTransform& fillParent(GameObject& object, float left = 0.0f, float top = 0.0f, float right = 0.0f,
                          float bottom = 0.0f);
// Makes the object a canvas covering the screen.
Canvas& addCanvas(GameObject& object, int sortOrder = 0);

} // namespace engine
