/*
 * Turns world positions into screen pixels with the frame's camera and screen size, for a single
 * point or for the rectangle round a run of the draw list's meshes.
 */
#include "platform/render/WorldFrame.h"

#include "platform/core/WorldTransform.h"
#include "platform/render/Camera.h"

#include <glm/common.hpp>

#include <algorithm>
#include <limits>

namespace engine {

glm::vec3 WorldFrame::eye() const { return worldPosition(camera.gameObject()); }

std::optional<glm::vec2> WorldFrame::screenPoint(const glm::vec3& world) const {
    glm::vec3 at = camera.worldToScreenPoint(world);
    if (at.z <= camera.nearClip) return std::nullopt;
    // The camera's y runs up from the bottom: on a screen 600 high, 450 becomes 150.
    return glm::vec2(at.x, screen.y - at.y);
}

// The corners of each unit shape, those in front of the camera, bound the rectangle, cut to the screen.
std::optional<Rect> WorldFrame::screenRectOf(std::size_t firstMesh, std::size_t endMesh) const {
    glm::vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    const Camera::ScreenProjection project = camera.screenProjection();
    // The default end, the largest size_t, is cut here to the meshes the list holds.
    for (std::size_t i = firstMesh; i < std::min(endMesh, list.meshes.size()); ++i)
        for (int c = 0; c < 8; ++c) {
            glm::vec4 corner((c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 4) ? 0.5f : -0.5f, 1.0f);
            glm::vec3 at = project(glm::vec3(list.meshes[i].model * corner));
            if (at.z <= camera.nearClip) continue;
            low = glm::min(low, glm::vec2(at.x, screen.y - at.y));
            high = glm::max(high, glm::vec2(at.x, screen.y - at.y));
        }
    // Still the starting extremes: the range was empty or no corner lay beyond the near plane.
    if (low.x > high.x) return std::nullopt;
    Rect rect{std::max(low.x, 0.0f), std::max(low.y, 0.0f), std::min(high.x, screen.x), std::min(high.y, screen.y)};
    // A shape wholly off the left, x from -50 to -10, is cut to 0 and -10 and dropped here.
    if (rect.x0 >= rect.x1 || rect.y0 >= rect.y1) return std::nullopt;
    return rect;
}

} // namespace engine
