#include "platform/render/Camera.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/WorldTransform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::mat4 cameraToWorld = worldMatrix(gameObject());
    glm::vec4 local = glm::inverse(cameraToWorld) * glm::vec4(world, 1.0f);
    float aspect = screenSize.x / screenSize.y;
    float depth = local.z; // the camera looks along its local +z
    glm::vec2 normalized;
    if (orthographic) {
        normalized = {local.x / (orthographicSize * aspect), local.y / orthographicSize};
    } else {
        float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * depth;
        normalized = depth == 0.0f ? glm::vec2(0.0f) : glm::vec2(local.x / (halfHeight * aspect), local.y / halfHeight);
    }
    return {(normalized.x + 1.0f) * 0.5f * screenSize.x, (normalized.y + 1.0f) * 0.5f * screenSize.y, depth};
}

void Camera::describe(Fields& fields) const {
    fields.add("orthographic", orthographic)
        .add("orthographicSize", orthographicSize)
        .add("fieldOfView", fieldOfView)
        .add("screenSize", screenSize);
}

} // namespace engine
