#include "platform/character/ThirdPersonCamera.h"

#include "platform/character/Arena.h"
#include "platform/character/Character.h"
#include "platform/character/ShooterInput.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine::character {

// The aim eases in while the person aims and out again, in game time (a paused match holds it).
void ThirdPersonCamera::update() {
    auto* input = target ? target->getComponent<ShooterInput>() : nullptr;
    float step = aimSeconds > 0.0f ? engine().time().deltaTime / aimSeconds : 1.0f;
    aimBlend = std::clamp(aimBlend + (input && input->aiming ? step : -step), 0.0f, 1.0f);
    if (auto* camera = gameObject().getComponent<Camera>()) camera->zoom = 1.0f + (aimZoom - 1.0f) * aimBlend;
    place();
}

void ThirdPersonCamera::place() {
    Character* character = target ? target->getComponent<Character>() : nullptr;
    if (!character) return;
    Arena* arena = character->arena();
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward = character->forward();
    glm::vec3 right = glm::normalize(glm::cross(forward, up));
    auto* input = target->getComponent<ShooterInput>();
    float pitch = glm::radians(std::clamp(input ? input->pitch : 0.0f, lowestPitch, highestPitch));
    glm::vec3 look = forward * std::cos(pitch) + up * std::sin(pitch);

    // The shoulder first (a wall at the character's right shortens it), then the arm behind it.
    const float clearance = armClearance(gameObject().getComponent<Camera>());
    glm::vec3 head = character->position() + up * pivotHeight;
    auto blend = [this](float from, float to) { return from + (to - from) * aimBlend; };
    glm::vec3 pivot = keptOutOfWalls(arena, head, head + right * blend(shoulder, aimShoulder), clearance);
    glm::vec3 eye =
        keptOutOfWalls(arena, pivot, pivot - look * blend(distance, aimDistance) + up * blend(lift, aimLift), clearance);
    gameObject().transform().localPosition = eye;
    gameObject().transform().localRotation = glm::quatLookAtLH(look, up); // the camera looks along its +z
    fadeTarget(*character, eye);
}

// How far the camera's near plane reaches from it: to the plane's corners.
float ThirdPersonCamera::armClearance(const Camera* camera) const {
    if (!camera || camera->orthographic) return wallMargin;
    const float aspect = camera->screenSize.y > 0.0f ? camera->screenSize.x / camera->screenSize.y : 1.0f;
    const float halfHigh = std::tan(glm::radians(camera->viewAngle()) * 0.5f);
    return camera->nearClip * std::sqrt(1.0f + halfHigh * halfHigh * (1.0f + aspect * aspect)) + wallMargin;
}

// The point along from..to that leaves `clearance` between it and the walls: the line itself and
// four lines beside it, as wide as the near plane, so that a wall met slantwise is kept off too.
// Only walls pull the camera in; a character passing behind the player does not.
glm::vec3 ThirdPersonCamera::keptOutOfWalls(Arena* arena, const glm::vec3& from, const glm::vec3& to,
                                            float clearance) {
    const glm::vec3 arm = to - from;
    const float length = glm::length(arm);
    if (!arena || length <= 0.0f) return to;
    const glm::vec3 along = arm / length;
    glm::vec3 side = glm::cross(along, glm::vec3(0.0f, 1.0f, 0.0f));
    side = glm::length(side) > 1e-3f ? glm::normalize(side) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 above = glm::cross(side, along);
    float reach = length;
    for (glm::vec3 offset : {glm::vec3(0.0f), side, -side, above, -above}) {
        RayHit hit = arena->raycastWalls(from, to + offset * clearance + along * clearance);
        if (hit.hit) reach = std::min(reach, glm::dot(hit.point - from, along) - clearance);
    }
    return from + along * std::max(reach, 0.0f);
}

// Opaque while the camera keeps its distance; fading as it comes close to the body's axis.
void ThirdPersonCamera::fadeTarget(Character& character, const glm::vec3& eye) const {
    const glm::vec3 feet = character.position();
    const float top = feet.y + character.height;
    const glm::vec3 nearest{feet.x, std::clamp(eye.y, feet.y, top), feet.z};
    const float away = glm::length(eye - nearest);
    const float t = fadeFrom > fadedAt ? std::clamp((away - fadedAt) / (fadeFrom - fadedAt), 0.0f, 1.0f) : 1.0f;
    character.opacity = fadedOpacity + (1.0f - fadedOpacity) * t;
}

void ThirdPersonCamera::describe(Fields& fields) const {
    fields.add("target", target)
        .add("pivotHeight", pivotHeight)
        .add("shoulder", shoulder)
        .add("distance", distance)
        .add("lift", lift)
        .add("lowestPitch", lowestPitch)
        .add("highestPitch", highestPitch)
        .add("wallMargin", wallMargin)
        .add("fadeFrom", fadeFrom)
        .add("fadedAt", fadedAt)
        .add("fadedOpacity", fadedOpacity)
        .add("aimDistance", aimDistance)
        .add("aimShoulder", aimShoulder)
        .add("aimLift", aimLift)
        .add("aimZoom", aimZoom)
        .add("aimSeconds", aimSeconds)
        .add("aimBlend", aimBlend);
}

} // namespace engine::character
