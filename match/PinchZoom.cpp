#include "match/PinchZoom.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

#include <algorithm>
#include <cmath>

namespace match {

namespace {

constexpr float smallestOrthographicSize = 0.1f;
// A match stays playable within these: narrower, the arena is a blur of one wall; wider, a bot
// across it is a speck.
constexpr float narrowestFieldOfView = 20.0f;
constexpr float widestFieldOfView = 90.0f;

} // namespace

void PinchZoom::start() { camera = gameObject().getComponent<engine::Camera>(); }

void PinchZoom::update() {
    // Fingers on the stick, a button or the look area are the thumbs at play, not a pinch.
    const auto touches = engine().input().openTouches();
    if (touches.size() != 2 || !camera) return;
    const engine::Touch& first = *touches[0];
    const engine::Touch& second = *touches[1];
    glm::vec2 firstBefore = first.position - first.deltaPosition;
    glm::vec2 secondBefore = second.position - second.deltaPosition;
    float before = glm::length(firstBefore - secondBefore);
    float now = glm::length(first.position - second.position);
    float d = before - now;
    if (!std::isfinite(d)) return; // fingers so far apart that their distance overflows: no zoom
    if (camera->orthographic) {
        camera->orthographicSize = std::max(camera->orthographicSize + d * orthoZoomSpeed, smallestOrthographicSize);
    } else {
        camera->fieldOfView =
            std::clamp(camera->fieldOfView + d * perspectiveZoomSpeed, narrowestFieldOfView, widestFieldOfView);
    }
}

void PinchZoom::describe(engine::Fields& fields) const {
    fields.add("perspectiveZoomSpeed", perspectiveZoomSpeed)
        .add("orthoZoomSpeed", orthoZoomSpeed)
        .add("camera", camera);
}

} // namespace match
