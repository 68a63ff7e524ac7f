#include "platform/ui/ScrollView.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollView::dragBy(glm::vec2 screenDelta) {
    velocity_ = {0.0f, 0.0f};
    if (horizontal) offset.x -= screenDelta.x / scale_;
    if (vertical) offset.y -= screenDelta.y / scale_;
    clampOffset();
}

void ScrollView::release(glm::vec2 screenVelocity) {
    if (!inertia) return;
    velocity_ = {horizontal ? -screenVelocity.x / scale_ : 0.0f, vertical ? -screenVelocity.y / scale_ : 0.0f};
}

void ScrollView::bringIntoView(const RectTransform& shown) {
    const auto* own = gameObject().getComponent<RectTransform>();
    if (!own) return;
    velocity_ = {0.0f, 0.0f};
    const Rect view = own->rect(), at = shown.rect();
    const float starts[2] = {at.x0 - view.x0, at.y0 - view.y0}; // how far its edges lie in from the view's
    const float ends[2] = {at.x1 - view.x1, at.y1 - view.y1};
    const bool allowed[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!allowed[axis]) continue;
        float shift = std::max(0.0f, ends[axis]);                 // its far edge into view
        if (starts[axis] - shift < 0.0f) shift = starts[axis];    // and its near edge before it
        offset[axis] += shift / scale_;
    }
    clampOffset();
}

// The glide loses speed at a rate that does not depend on the frame time; once it is slower than a
// pixel a second, or runs into an end, it stops.
void ScrollView::update() {
    if (velocity_ == glm::vec2{0.0f, 0.0f}) return;
    const float seconds = engine().time().unscaledDeltaTime;
    offset += velocity_ * seconds;
    clampOffset();
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), seconds);
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(velocity_[axis]) < 1.0f || offset[axis] <= 0.0f || offset[axis] >= maxOffset_[axis])
            velocity_[axis] = 0.0f;
}

void ScrollView::clampOffset() {
    offset.x = std::clamp(offset.x, 0.0f, std::max(0.0f, maxOffset_.x));
    offset.y = std::clamp(offset.y, 0.0f, std::max(0.0f, maxOffset_.y));
}

void ScrollView::describe(Fields& fields) const {
    fields.add("content", content)
        .add("horizontal", horizontal)
        .add("vertical", vertical)
        .add("inertia", inertia)
        .add("offset", offset)
        .add("maxOffset", maxOffset_);
}

} // namespace engine
