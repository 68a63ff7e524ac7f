/*
 * Fits the bounds of all boxes into a screen rectangle with one scale for both axes, keeping
 * shapes undistorted. The constructor fixes scale and centres; operator() then maps points with
 * them.
 */
#include "match/MapFrame.h"

#include "platform/core/WorldTransform.h"

#include <algorithm>

namespace match {

MapFrame::MapFrame(const std::vector<engine::character::StaticBox*>& boxes, const engine::Rect& rect) {
    glm::vec2 low(1e9f), high(-1e9f);
    for (auto* box : boxes)
        for (glm::vec2 corner : corners(*box)) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
    // At least 1 unit, so the division is sound even with no boxes, where the span comes out
    // negative.
    glm::vec2 span = glm::max(high - low, glm::vec2(1.0f));
    // The tighter axis decides: a 100 by 50 arena in a 200 by 200 rectangle gets scale 2, not 4.
    scale_ = std::min(rect.width() / span.x, rect.height() / span.y);
    centre_ = (low + high) * 0.5f;
    screenCentre_ = {(rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f};
}

glm::vec2 MapFrame::operator()(glm::vec2 world) const { return screenCentre_ + (world - centre_) * scale_; }

std::array<glm::vec2, 4> MapFrame::corners(const engine::character::StaticBox& box) {
    glm::mat4 world = engine::worldMatrix(box.gameObject());
    glm::vec3 h = box.halfExtents;
    std::array<glm::vec2, 4> found;
    std::size_t i = 0;
    // The corners run round the outline, so neighbours in the array share an edge, also on a
    // turned box.
    for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        glm::vec4 at = world * glm::vec4(c.x * h.x, 0.0f, c.y * h.z, 1.0f);
        found[i++] = {at.x, at.z};
    }
    return found;
}

} // namespace match
