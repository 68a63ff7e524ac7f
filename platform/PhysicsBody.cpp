/*
 * Each fixed step moves the object by velocity times the step and writes back the rotation first
 * stored in awake.
 */
#include "platform/PhysicsBody.h"

#include "platform/Engine.h"

namespace engine {

void PhysicsBody::awake() { rotation = gameObject().transform().localRotation; }

void PhysicsBody::fixedUpdate() {
    Transform& transform = gameObject().transform();
    transform.localPosition += velocity * engine().time().fixedDeltaTime;
    transform.localRotation = rotation;
}

} // namespace engine
