// Position, rotation and scale of a scene object relative to its parent.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Transform {
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // Turns about the object's own axes by the given Euler angles, in degrees.
    void rotate(const glm::vec3& eulerDegrees) {
        localRotation = localRotation * glm::quat(glm::radians(eulerDegrees));
    }
    glm::vec3 localEulerDegrees() const { return glm::degrees(glm::eulerAngles(localRotation)); }
};

} // namespace engine
