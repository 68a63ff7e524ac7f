// The rectangle of a widget. Its anchors are two points of the parent's rectangle, as fractions of
// it from its top-left corner (0,0) to its bottom-right one (1,1); the widget's size is the anchors'
// span plus sizeDelta, and its pivot (a fraction of its own rectangle) sits anchoredPosition away
// from the point between the anchors that the pivot names. Equal anchors pin a widget of fixed size
// to a point of its parent; anchors 0 and 1 stretch it with the parent. Offsets and sizes are in
// reference pixels, which the canvas scales to the screen; a positive y moves down.
//
// rect() is where the engine's layout put the widget, in screen pixels; the layout runs at the end
// of every frame (and when the driver or the window asks), so a field written now shows in rect()
// after the next layout. A widget that is not active in the hierarchy keeps the rectangle it had
// until it shows again (or the widget trees or the screen change).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Rect.h"

#include <glm/vec2.hpp>

namespace engine {

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    // A panel that takes every touch landing on it, whether or not a widget of it takes the touch.
    bool blocksTouches = false;
    // Takes touches although it is no button, slider, toggle, field or scroll view (those always do).
    bool takesTouches = false;
    // A child of a canvas that keeps a safe area is laid out within the safe area unless this is set
    // (backgrounds and full-screen panels that reach under the notch).
    bool ignoresSafeArea = false;
    // A layout group on the parent leaves it where its own anchors put it (a close button of a list).
    bool ignoresLayout = false;

    Rect rect() const { return rect_; }
    // The part of the screen its ancestors' scroll views let it show in (the screen when none clips).
    Rect clipRect() const { return clip_; }
    Rect visibleRect() const { return rect_.intersect(clip_); }

    void describe(Fields& fields) const override;

private:
    friend class UiLayout;
    Rect rect_;
    Rect clip_;
};

} // namespace engine
