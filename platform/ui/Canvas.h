// The root of a screen's widgets. It covers the screen and scales reference pixels to screen pixels:
// with m = matchWidthOrHeight, scale = 2^((1-m)·log2(W/refW) + m·log2(H/refH)), so m = 0 follows the
// width, 1 the height, and 0.5 keeps landscape screens from 4:3 to 21:9 usable. Canvases draw (and
// take touches) by sortOrder, a higher one on top; within a canvas, later siblings draw on top. A
// canvas under another one lays out as a widget of it but draws by its own sortOrder.
// On a dense screen (a phone: many pixels to the point) the scale is at least pointsPerReference
// points a reference pixel, so that a control of 104 reference pixels is a fingertip's 44 points
// and a text of 28 reads at 12, however many pixels the screen has; the screens are laid out to fit
// the fewer reference pixels such a screen then has.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Screen.h"

#include <glm/vec2.hpp>

namespace engine {

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;
    bool keepSafeArea = true; // its children lie within the screen's safe area
    float pointsPerReference = 0.425f; // the least points a reference pixel is drawn as

    float scaleFor(int screenWidth, int screenHeight, float pixelRatio = 1.0f) const;
    float scaleFactor() const { return scale_; } // as of the last layout

    void describe(Fields& fields) const override;

private:
    friend class UiLayout;
    float scale_ = 1.0f;
};

} // namespace engine
