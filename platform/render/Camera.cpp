/*
 * Projects world points to pixels and builds the matching view and projection matrices for
 * drawing. Both routes start from the object's world matrix and viewAngle(), so a change of axes
 * or angle in one must be made in the other. The pixel route takes its aspect from screenSize, the
 * matrix route from its caller.
 */
#include "platform/render/Camera.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/WorldTransform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera::ScreenProjection Camera::screenProjection() const {
    // A snapshot: moving or zooming the camera afterwards does not change it.
    return {glm::inverse(worldMatrix(gameObject())), orthographic, orthographicSize,
            std::tan(glm::radians(viewAngle()) * 0.5f), screenSize};
}

glm::vec3 Camera::ScreenProjection::operator()(const glm::vec3& world) const {
    glm::vec4 local = worldToCamera * glm::vec4(world, 1.0f);
    float aspect = screenSize.x / screenSize.y;
    float depth = local.z; // the camera looks along its local +z
    float right = -local.x;
    glm::vec2 normalized;
    if (orthographic) {
        normalized = {right / (orthographicSize * aspect), local.y / orthographicSize};
    } else {
        // Negative behind the camera, which mirrors the point through the centre; at depth 0 the
        // centre is returned instead of dividing by zero.
        float halfHeight = tanHalfAngle * depth;
        normalized = depth == 0.0f ? glm::vec2(0.0f) : glm::vec2(right / (halfHeight * aspect), local.y / halfHeight);
    }
    // Maps -1..1 to pixels: 0.5 across a 1920 wide screen gives 1440.
    return {(normalized.x + 1.0f) * 0.5f * screenSize.x, (normalized.y + 1.0f) * 0.5f * screenSize.y, depth};
}

glm::mat4 Camera::viewMatrix() const {
    // Half a turn about the local up axis takes the camera's +z ahead to eye space's -z ahead and
    // its -x to eye space's +x, the screen's right.
    glm::mat4 halfTurn = glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::inverse(worldMatrix(gameObject()) * halfTurn);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic)
        return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                          nearClip, farClip);
    return glm::perspective(glm::radians(viewAngle()), aspect, nearClip, farClip);
}

void Camera::describe(Fields& fields) const {
    fields.add("orthographic", orthographic)
        .add("orthographicSize", orthographicSize)
        .add("fieldOfView", fieldOfView)
        .add("zoom", zoom)
        .add("screenSize", screenSize);
}

} // namespace engine
