// A widget that draws itself: at its object's laid-out rectangle it adds its shapes, texts and the
// record of what it shows to the frame's screen list (WidgetLayer asks every shown one, in the
// layout's draw order). A control (button, slider, toggle, field) draws the image and the text on
// its object as part of itself; otherwise the image lies under the text.
#pragma once

#include "platform/core/Component.h"

namespace engine {

class RectTransform;
class ScreenDrawList;

class Widget : public Component {
public:
    virtual void drawOnScreen(ScreenDrawList& list, const RectTransform& placed) const = 0;
    virtual bool isControl() const { return false; }
    virtual int stackOrder() const { return 0; } // among one object's widgets, the lower is drawn first
};

} // namespace engine
