/*
 * Computes a canvas's scale from screen size and pixel density without storing it, and lists the
 * canvas's settings beside the scale already stored.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Fields.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::scaleFor(int screenWidth, int screenHeight, float pixelRatio) const {
    // The negated comparisons also turn away a NaN resolution, which <= 0 would let through to the
    // logarithms.
    if (screenWidth <= 0 || screenHeight <= 0 || !(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f))
        return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(float(screenWidth) / referenceResolution.x);
    const float byHeight = std::log2(float(screenHeight) / referenceResolution.y);
    const float byReference = std::exp2((1.0f - match) * byWidth + match * byHeight);
    // With the defaults, 1920x1080 at ratio 3 gives byReference 1 and byBody 1.275, so 1.275 wins;
    // at ratio 1 the zero never does.
    const float byBody = pixelRatio > 1.0f ? pixelRatio * pointsPerReference : 0.0f;
    return std::max(byReference, byBody);
}

void Canvas::describe(Fields& fields) const {
    fields.add("referenceResolution", referenceResolution)
        .add("matchWidthOrHeight", matchWidthOrHeight)
        .add("sortOrder", sortOrder)
        .add("keepSafeArea", keepSafeArea)
        .add("pointsPerReference", pointsPerReference)
        .add("scaleFactor", scale_);
}

} // namespace engine
