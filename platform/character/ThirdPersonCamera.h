// Keeps its object (a camera) behind and above the right shoulder of a character, turned with the
// character's yaw and its shooter input's pitch, and pulls it in along its arm when a wall or
// cover stands between the shoulder and the place it would take, far enough that the camera's near
// plane stays out of it. Pulled in so close that the character's figure would fill the view (its
// back to a wall), the figure fades, so that the arena ahead stays in sight. While the character's
// person aims, the camera comes in over the shoulder and its view narrows (its zoom, over whatever
// field of view a pinch set), easing in and back out over aimSeconds.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace engine::character {

class Arena;
class Character;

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
    float aimDistance = 2.3f;  // of the arm while aiming
    float aimShoulder = 0.8f;  // to the right of the body's middle while aiming
    float aimLift = 0.2f;      // above the arm's end while aiming
    float aimZoom = 0.6f;      // the share of the field of view shown while aiming
    float aimSeconds = 0.15f;  // game time the camera takes to come in, and to go back
    float aimBlend = 0.0f;     // 0 as it follows, 1 all the way in for an aim

    // Puts the camera where the target's current yaw and pitch ask for.
    void place();

    void describe(Fields& fields) const override;

private:
    float armClearance(const Camera* camera) const;
    static glm::vec3 keptOutOfWalls(Arena* arena, const glm::vec3& from, const glm::vec3& to, float clearance);
    void fadeTarget(Character& character, const glm::vec3& eye) const;

protected:
    void update() override;
};

} // namespace engine::character
