#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

namespace {

const glm::vec3 right{1.0f, 0.0f, 0.0f};
const glm::vec3 up{0.0f, 1.0f, 0.0f};
const glm::vec3 forward{0.0f, 0.0f, 1.0f};

// Angles read back in [0, 360); float noise just below a whole turn reads as 0.
float wrappedDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped > 360.0f - 1e-4f) wrapped = 0.0f;
    return wrapped;
}

} // namespace

glm::quat rotationFromEulerDegrees(const glm::vec3& eulerDegrees) {
    glm::vec3 radians = glm::radians(eulerDegrees);
    return glm::angleAxis(radians.y, up) * glm::angleAxis(radians.x, right) * glm::angleAxis(radians.z, forward);
}

glm::vec3 eulerDegreesOf(const glm::quat& rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation)); // m[column][row]
    float pitch = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(m[2][1]) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else { // looking straight up or down: the roll folds into the yaw
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    return {glm::degrees(pitch), wrappedDegrees(glm::degrees(yaw)), wrappedDegrees(glm::degrees(roll))};
}

} // namespace engine
