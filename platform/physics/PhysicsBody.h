// A physics body: each physics step moves its object by its velocity and turns it to its rotation.
#pragma once

#include "platform/core/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class PhysicsBody : public Behaviour {
public:
    glm::vec3 velocity{0.0f}; // world units per second
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Turns the body to the given rotation in the next physics step.
    void moveRotation(const glm::quat& target) { rotation = target; }

protected:
    void awake() override;
    void fixedUpdate() override;
};

} // namespace engine
