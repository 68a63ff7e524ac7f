// Position, rotation and scale of a scene object relative to its parent.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Euler angles in degrees (x pitch, y yaw, z roll), applied as yaw about the up axis, then pitch, then
// roll: the yaw turns without limit; yaw and roll read back in [0, 360), the pitch within ±90 degrees.
glm::quat rotationFromEulerDegrees(const glm::vec3& eulerDegrees);
glm::vec3 eulerDegreesOf(const glm::quat& rotation);

struct Transform {
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // Turns about the object's own axes by the given Euler angles, in degrees.
    void rotate(const glm::vec3& eulerDegrees) {
        localRotation = localRotation * rotationFromEulerDegrees(eulerDegrees);
    }
    glm::vec3 localEulerDegrees() const { return eulerDegreesOf(localRotation); }
    void setLocalEulerDegrees(const glm::vec3& eulerDegrees) { localRotation = rotationFromEulerDegrees(eulerDegrees); }
};

} // namespace engine
