// An area on the ground that hurts every living character standing in it, with an empty attacker
// name: damagePerTick points every tickSeconds of game time.
#pragma once

#include "platform/core/Behaviour.h"

#include <glm/vec3.hpp>

namespace engine::character {

class DamageZone : public Behaviour {
public:
    glm::vec3 halfExtents{1.0f, 1.0f, 1.0f}; // box around the object's position, world axes
    float damagePerTick = 10.0f;
    float tickSeconds = 0.5f;

    void describe(Fields& fields) const override;

protected:
    void fixedUpdate() override;

private:
    double nextTickAt_ = 0.0;
};

} // namespace engine::character
