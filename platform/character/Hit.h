// One hit as it travels from a weapon (or the driver) through a body part to a character's health:
// the damage it carries and the name of the scene object of the character that dealt it.
#pragma once

#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class GameObject;
}

namespace engine::character {

struct Hit {
    float damage = 0.0f;
    std::string attacker;      // the attacking character's object name; empty for a damage zone
    glm::vec3 point{0.0f};     // where the shot landed, world space
    glm::vec3 direction{0.0f}; // the shot's direction, unit length (zero when not from a shot)
    // The attacking character's scene object when known, so that what tells of the hit can name the
    // attacker as the game shows it: many characters share one object name.
    Ref<GameObject> attackerObject{};
};

} // namespace engine::character
