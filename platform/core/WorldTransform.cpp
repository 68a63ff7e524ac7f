#include "platform/core/WorldTransform.h"

#include "platform/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 worldMatrix(const GameObject& object) {
    const Transform& own = object.transform();
    glm::mat4 local = glm::translate(glm::mat4(1.0f), own.localPosition) * glm::mat4_cast(own.localRotation) *
                      glm::scale(glm::mat4(1.0f), own.localScale);
    return object.parent() ? worldMatrix(*object.parent()) * local : local;
}

// The same composition as worldMatrix's, applied to the one point: each ancestor scales, turns and
// then moves the point in its parent's space. Most ancestors (a scene's groups, a spawner) neither
// turn nor scale, and only move it.
glm::vec3 worldPosition(const GameObject& object) {
    static constexpr glm::quat unturned{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 at = object.transform().localPosition;
    for (const GameObject* above = object.parent(); above; above = above->parent()) {
        const Transform& placed = above->transform();
        if (placed.localRotation == unturned && placed.localScale == glm::vec3(1.0f)) at = placed.localPosition + at;
        else at = placed.localPosition + placed.localRotation * (placed.localScale * at);
    }
    return at;
}

} // namespace engine
