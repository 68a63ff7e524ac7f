/*
 * Takes the object's own rotation on awake, so that the first physics step does not turn it to
 * identity.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/core/Engine.h"

namespace engine {

void PhysicsBody::awake() { rotation = gameObject().transform().localRotation; }

void PhysicsBody::fixedUpdate() {
    Transform& transform = gameObject().transform();
    transform.localPosition += velocity * engine().time().fixedDeltaTime;
    transform.localRotation = rotation;
}

} // namespace engine
