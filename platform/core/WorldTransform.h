// World-space placement of an object, composed from its own and its ancestors' transforms.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

glm::mat4 worldMatrix(const GameObject& object);
glm::vec3 worldPosition(const GameObject& object);

} // namespace engine
