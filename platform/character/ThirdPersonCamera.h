// Keeps its object (a camera) behind and above the right shoulder of a character, turned with the
// character's yaw and its shooter input's pitch, and pulls it in along its arm when a wall or
// cover stands between the shoulder and the place it would take, far enough that the camera's near
// plane stays out of it. Pulled in so close that the character's figure would fill the view (its
// back to a wall), the figure fades, so that the arena ahead stays in sight.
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
    float wallMargin = 0.2f; // kept between the camera's near plane and a wall that shortens the arm
    float fadeFrom = 2.0f;    // the figure fades once the camera is nearer its body than this
    float fadedAt = 0.6f;     // ... down to fadedOpacity at this distance and nearer
    float fadedOpacity = 0.25f;

    // Puts the camera where the target's current yaw and pitch ask for.
    void place();

    void describe(Fields& fields) const override;

private:
    float armClearance() const;
    glm::vec3 keptOutOfWalls(const glm::vec3& from, const glm::vec3& to, float clearance) const;
    void fadeTarget(const glm::vec3& eye) const;

protected:
    void update() override { place(); }
};

} // namespace engine::character
