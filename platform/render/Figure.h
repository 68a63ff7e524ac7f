// A person drawn on its skeleton: each bone carries its shapes (the hips and legs in the trousers,
// the torso and arms in the outfit, the side's colour on the shoulders, skin on the neck, head and
// hands, boots on the feet), what it wears on its head (hair, beard, helmet, an accessory), the
// weapon it holds in its right hand and those it carries: a rifle across the back, a pistol on the
// right thigh, a knife on the left hip. Built standing on the origin, facing -z, its right towards
// +x, 1.8 tall; posed by poseFigure.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/FigurePose.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct FigurePiece {
    MeshShape shape = MeshShape::Box;
    glm::vec4 colour{1.0f};
};

struct FigureLook {
    glm::vec4 skin{0.89f, 0.71f, 0.57f, 1.0f};
    glm::vec4 outfit{0.4f, 0.45f, 0.4f, 1.0f}; // torso and arms
    glm::vec4 trousers{0.22f, 0.24f, 0.26f, 1.0f};
    glm::vec4 band{1.0f};                        // the side's colour, on the shoulders
    std::optional<FigurePiece> hair, beard, helmet, accessory;
    std::optional<FigureWeapon> held;                     // in the right hand
    std::array<std::optional<FigureWeapon>, 3> carried; // holstered, by WeaponShape: each in its place
};

// How finely a figure is built: near, every part; far (a crowd seen from across the arena), the
// body and limbs in fewer shapes, without hands, feet and what it carries.
enum class FigureDetail { Near, Far };

// One drawn part of a figure: the shapes [first, first + count) of the list, on that bone.
struct FigurePart {
    std::string_view name;   // the bone's own shapes bear its name; else "helmet", "held", "carried", ...
    Bone bone;
    std::string_view weapon; // of a held or carried weapon: "pistol", "rifle" or "knife"
    std::size_t first = 0, count = 0;
};

// Adds the figure's shapes, placed by `root` (feet to world) and posed by `motion`, to the list.
// Answers where the held weapon's muzzle is (the root's position when nothing is held) and, when
// `parts` is given, which shapes lie on which bone.
glm::vec3 addFigure(DrawList& list, const glm::mat4& root, const FigureLook& look, const FigureMotion& motion,
                    FigureDetail detail = FigureDetail::Near, std::vector<FigurePart>* parts = nullptr);

} // namespace engine
