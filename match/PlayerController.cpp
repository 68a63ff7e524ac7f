/*
 * Drives a physics body from keys and pointer axes in the fixed step: movement overwrites its
 * velocity, turning hands it a new rotation. Empty references are filled at start from the object
 * and its children, and the behaviour switches itself off unless both are found.
 */
#include "match/PlayerController.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/WorldTransform.h"

namespace match {

void PlayerController::start() {
    if (!_rigidbody) _rigidbody = gameObject().getComponentInChildren<engine::PhysicsBody>(true);
    if (!_camera) _camera = gameObject().getComponentInChildren<engine::Camera>(true);
    if (!_rigidbody || !_camera) setEnabled(false);
}

void PlayerController::fixedUpdate() {
    if (!_rigidbody) return;
    PerformPosition();
    PerformRotation();
}

// The whole velocity, its vertical part included, is replaced at every step.
void PlayerController::PerformPosition() {
    const engine::Input& input = engine().input();
    glm::mat4 world = engine::worldMatrix(gameObject());
    // Normalising the matrix columns keeps the object's scale out of the speed.
    glm::vec3 forward = glm::normalize(glm::vec3(world[2]));
    glm::vec3 right = glm::normalize(glm::vec3(world[0]));
    glm::vec3 v{0.0f};
    if (input.getKey("W")) v += forward;
    if (input.getKey("S")) v -= forward;
    if (input.getKey("D")) v += right;
    if (input.getKey("A")) v -= right;
    float length = glm::length(v);
    // W with D sums to a length of about 1.41, and dividing by it keeps diagonals as fast as
    // straight moves. Opposite keys cancel out, so the threshold also prevents a division by zero.
    _rigidbody->velocity = length > 1e-6f ? v / length * _moveSpeed : glm::vec3(0.0f);
}

// A positive "Mouse Y" lowers the pitch; a positive "Mouse X" raises the yaw.
void PlayerController::PerformRotation() {
    const engine::Input& input = engine().input();
    glm::vec3 e = engine::eulerDegreesOf(_rigidbody->rotation);
    glm::vec3 turned{e.x - input.getAxis("Mouse Y") * _rotationSpeed, e.y + input.getAxis("Mouse X") * _rotationSpeed,
                     e.z};
    _rigidbody->moveRotation(engine::rotationFromEulerDegrees(turned));
}

void PlayerController::describe(engine::Fields& fields) const {
    fields.add("_rigidbody", _rigidbody)
        .add("_camera", _camera)
        .add("_moveSpeed", _moveSpeed)
        .add("_rotationSpeed", _rotationSpeed);
}

} // namespace match
