// A person made of shapes: legs, torso, arms and head, with what it wears (hair, beard, helmet,
// an accessory) and the weapons it holds or carries, posed in code: the legs swing while it
// walks, the held weapon kicks back when it fires and the whole figure falls when it dies.
// Built standing on the origin, facing -z, its right towards +x, 1.8 tall.
#pragma once

#include "platform/render/DrawList.h"

#include <optional>

namespace engine {

struct FigurePiece {
    MeshShape shape = MeshShape::Box;
    glm::vec4 colour{1.0f};
};

enum class WeaponShape { Pistol, Rifle, Knife };

struct FigureWeapon {
    WeaponShape shape = WeaponShape::Rifle;
    glm::vec4 colour{0.2f, 0.2f, 0.22f, 1.0f};
};

struct FigureLook {
    glm::vec4 skin{0.89f, 0.71f, 0.57f, 1.0f};
    glm::vec4 outfit{0.4f, 0.45f, 0.4f, 1.0f}; // torso and arms
    glm::vec4 trousers{0.22f, 0.24f, 0.26f, 1.0f};
    glm::vec4 band{1.0f};                        // the side's colour, on the shoulders
    std::optional<FigurePiece> hair, beard, helmet, accessory;
    std::optional<FigureWeapon> held;               // in the right hand
    std::optional<FigureWeapon> hip, back;          // carried: on the right hip, across the back
};

struct FigurePose {
    float stride = 0.0f;    // walking phase in radians; the legs swing with its sine
    float walking = 0.0f;   // 0 standing, 1 full stride
    float kick = 0.0f;      // 1 the moment the held weapon fires, falling back to 0
    float fallen = 0.0f;    // 0 standing, 1 lying on its back
    float aimPitch = 0.0f;  // degrees the arms aim above the level
};

constexpr float figureHeight = 1.8f;
constexpr float figureHalfWidth = 0.35f;

// Adds the figure's shapes, placed by `root` (feet to world), to the list. Answers where the
// held weapon's muzzle is in world space (the root's position when nothing is held).
glm::vec3 addFigure(DrawList& list, const glm::mat4& root, const FigureLook& look, const FigurePose& pose);

// Adds a weapon's shapes, placed by `grip` (the hand's grip to world): the barrel or blade points
// along the grip's -z, its top along +y.
void addWeapon(DrawList& list, const glm::mat4& grip, const FigureWeapon& weapon);

} // namespace engine
