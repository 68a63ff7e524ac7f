/*
 * Gives an object its rectangle or canvas, adding the component if it is lacking and overwriting
 * the placement fields otherwise; the other helpers all go through placeRect.
 */
#include "platform/ui/Placement.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiLayout.h"

namespace engine {

RectTransform& placeRect(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                         glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    auto* rect = object.getComponent<RectTransform>();
    if (!rect) rect = &object.addComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = anchoredPosition;
    rect->sizeDelta = sizeDelta;
    uiLayout(object.engine()); // the engine lays out from now on
    return *rect;
}

RectTransform& placeAt(GameObject& object, glm::vec2 point, glm::vec2 offset, glm::vec2 size) {
    return placeRect(object, point, point, point, offset, size);
}

RectTransform& fillParent(GameObject& object, float left, float top, float right, float bottom) {
    // Negative sizes shrink the stretched span: margins of 10 left and 30 right in a parent 200
    // wide give 200 - 40 = 160, starting at 10.
    return placeRect(object, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {left, top}, {-left - right, -top - bottom});
}

Canvas& addCanvas(GameObject& object, int sortOrder) {
    auto* canvas = object.getComponent<Canvas>();
    if (!canvas) canvas = &object.addComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    // An existing rectangle is reset to the full parent, but its touch flags stay.
    fillParent(object);
    return *canvas;
}

} // namespace engine
