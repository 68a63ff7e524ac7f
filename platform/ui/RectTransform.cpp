/*
 * Lists a widget's placement settings and flags, then the rectangle the last layout gave it.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Fields.h"

namespace engine {

void RectTransform::describe(Fields& fields) const {
    // Offsets and sizes are in reference pixels, but rect is in screen pixels.
    fields.add("anchorMin", anchorMin)
        .add("anchorMax", anchorMax)
        .add("pivot", pivot)
        .add("anchoredPosition", anchoredPosition)
        .add("sizeDelta", sizeDelta)
        .add("blocksTouches", blocksTouches)
        .add("takesTouches", takesTouches)
        .add("ignoresSafeArea", ignoresSafeArea)
        .add("ignoresLayout", ignoresLayout)
        .add("rect", std::vector<float>{rect_.x0, rect_.y0, rect_.x1, rect_.y1});
}

} // namespace engine
