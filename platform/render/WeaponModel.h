// How a weapon is built from its parts, as the content describes each one: a knife's blade, guard
// and handle; a pistol's slide, grip and magazine or cylinder; a rifle's body, barrel, stock,
// magazine and sight. The same shapes show on the shop's cards and in the figures' hands. Built on
// its grip: the right hand holds the origin, the barrel or blade points along -z, its top along +y.
#pragma once

#include "platform/render/DrawList.h"

#include <optional>
#include <string_view>

namespace engine {

enum class WeaponShape { Pistol, Rifle, Knife };

enum class StockShape { None, Folding, Fixed, Heavy };
enum class MagazineShape { Box, Curved, Drum, Cylinder }; // a cylinder: a revolver's
enum class SightShape { Iron, Dot, Scope };
enum class GuardShape { None, Cross };

struct WeaponParts {
    float body = 0.5f;    // rifles: the length of the body, from behind the grip to the barrel
    float barrel = 0.3f;  // rifles: of the barrel out of the body; pistols: of the slide
    StockShape stock = StockShape::Fixed;
    MagazineShape magazine = MagazineShape::Curved;
    SightShape sight = SightShape::Iron;
    float blade = 0.2f; // knives: the blade's length
    GuardShape guard = GuardShape::Cross;
};

// The parts an item of that shape has when its content names none.
WeaponParts defaultParts(WeaponShape shape);

struct FigureWeapon {
    WeaponShape shape = WeaponShape::Rifle;
    glm::vec4 colour{0.2f, 0.2f, 0.22f, 1.0f};
    WeaponParts parts = defaultParts(WeaponShape::Rifle);
};

// Where a weapon is held, in its own frame: the other hand's grip (on a rifle's fore-end, under a
// pistol's grip, none for a knife), the butt that rests on the shoulder, the muzzle or the blade's
// tip, and the magazine's well (where a reload's hand goes).
struct WeaponGrips {
    std::optional<glm::vec3> support;
    glm::vec3 butt{0.0f};
    glm::vec3 muzzle{0.0f};
    glm::vec3 magazine{0.0f};
};
WeaponGrips weaponGrips(const FigureWeapon& weapon);

// Adds the weapon's shapes, placed by `grip` (the weapon's frame to world). Answers how many.
std::size_t addWeapon(DrawList& list, const glm::mat4& grip, const FigureWeapon& weapon);
// The same weapon in a few boxes, for one carried on the body or seen from afar: its body, barrel
// or blade, and grip or stock.
void addWeaponOutline(DrawList& list, const glm::mat4& grip, const FigureWeapon& weapon);

std::string_view weaponShapeName(WeaponShape shape); // "pistol", "rifle", "knife"
// The names the content gives the parts' shapes.
std::string_view partName(StockShape stock);       // "none", "folding", "fixed", "heavy"
std::string_view partName(MagazineShape magazine); // "box", "curved", "drum", "cylinder"
std::string_view partName(SightShape sight);       // "iron", "dot", "scope"
std::string_view partName(GuardShape guard);       // "none", "cross"

} // namespace engine
