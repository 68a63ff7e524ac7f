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

glm::vec3 worldPosition(const GameObject& object) { return glm::vec3(worldMatrix(object)[3]); }

} // namespace engine
