/*
 * Places the camera behind its target character and turns it along the character's facing, tilted
 * by the pitch of its ShooterInput. place works out a pivot by the body, steps back from it along
 * the look, and shortens that step when a wall is in the way. Without a target that has a
 * Character the camera stays where it is.
 */
#include "platform/character/ThirdPersonCamera.h"

#include "platform/character/Arena.h"
#include "platform/character/Character.h"
#include "platform/character/ShooterInput.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine::character {

void ThirdPersonCamera::place() {
    Character* character = target ? target->getComponent<Character>() : nullptr;
    if (!character) return;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward = character->forward();
    glm::vec3 right = glm::normalize(glm::cross(forward, up));
    auto* input = target->getComponent<ShooterInput>();
    float pitch = glm::radians(std::clamp(input ? input->pitch : 0.0f, lowestPitch, highestPitch));
    glm::vec3 look = forward * std::cos(pitch) + up * std::sin(pitch);

    glm::vec3 pivot = character->position() + up * pivotHeight + right * shoulder;
    glm::vec3 wanted = pivot - look * distance + up * lift;
    if (Arena* arena = character->arena()) {
        // Only walls pull the camera in; a character passing behind the player does not.
        RayHit hit = arena->raycastWalls(pivot, wanted);
        if (hit.hit) {
            glm::vec3 arm = wanted - pivot;
            // A wall hit 1.5 from the pivot with a margin of 0.2 leaves a reach of 1.3; a hit
            // nearer than the margin puts the camera on the pivot itself.
            float reach = std::max(glm::length(hit.point - pivot) - wallMargin, 0.0f);
            wanted = pivot + glm::normalize(arm) * reach;
        }
    }
    gameObject().transform().localPosition = wanted;
    // Built from the look, not from the line to the pivot, so a wall pulling the camera in does
    // not swing the view.
    gameObject().transform().localRotation = glm::quatLookAtLH(look, up); // the camera looks along its +z
}

void ThirdPersonCamera::describe(Fields& fields) const {
    fields.add("target", target)
        .add("pivotHeight", pivotHeight)
        .add("shoulder", shoulder)
        .add("distance", distance)
        .add("lift", lift)
        .add("lowestPitch", lowestPitch)
        .add("highestPitch", highestPitch)
        .add("wallMargin", wallMargin);
}

} // namespace engine::character
