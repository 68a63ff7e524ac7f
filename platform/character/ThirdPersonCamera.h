// Keeps its object (a camera) behind and above the right shoulder of a character, turned with the
// character's yaw and its shooter input's pitch, and pulls it in along its arm when a wall or
// cover stands between the shoulder and the place it would take.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine::character {

class ThirdPersonCamera : public Behaviour {
public:
    Ref<GameObject> target;   // the character followed
    float pivotHeight = 1.6f; // above the feet
    float shoulder = 0.35f;   // to the right of the body's middle
    float distance = 3.8f;    // of the arm, behind the pivot
    float lift = 0.5f;        // above the arm's end
    float lowestPitch = -40.0f;
    float highestPitch = 60.0f;
    float wallMargin = 0.2f; // kept between the camera and a wall that shortens the arm

    // Puts the camera where the target's current yaw and pitch ask for.
    void place();

    void describe(Fields& fields) const override;

protected:
    void update() override { place(); }
};

} // namespace engine::character
