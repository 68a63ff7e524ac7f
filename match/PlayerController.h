// Moves a physics body with the keys W, A, S, D and turns it with the pointer axes, each physics
// step. Used on a free camera rig or a test body; the player's character has its own motor.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"

namespace match {

class PlayerController : public engine::Behaviour {
public:
    engine::Ref<engine::PhysicsBody> _rigidbody; // the body that is moved and turned
    engine::Ref<engine::Camera> _camera;         // must exist for the behaviour to run
    float _moveSpeed = 1.0f;                     // world units per second
    float _rotationSpeed = 1.0f;                 // degrees per unit of axis input

    void PerformPosition();
    void PerformRotation();

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
    void fixedUpdate() override;
};

} // namespace match
