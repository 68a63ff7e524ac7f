/*
 * Builds pistols, rifles and knives out of boxes and cylinders appended to a draw list. A weapon's
 * frame has its origin at the grip, -z towards the muzzle and +y up. addWeapon draws the full
 * model and addWeaponOutline a few boxes in its place, while weaponGrips tells where hands, butt,
 * muzzle and magazine are. These three repeat the same offsets, so a changed measure must be
 * changed in each of them.
 */
#include "platform/render/WeaponModel.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

namespace engine {

namespace {

const glm::vec3 xAxis{1.0f, 0.0f, 0.0f};
const glm::vec4 steel{0.9f, 0.92f, 0.95f, 1.0f};
const glm::vec4 blackened{0.12f, 0.12f, 0.13f, 1.0f};

// The shapes of one weapon, all in its frame.
class Parts {
public:
    // Remembers the list's size at the start, so that count() covers just what was appended since.
    // The list is held by reference and must outlive this object.
    Parts(DrawList& list, const glm::mat4& frame) : list_(list), frame_(frame), first_(list.meshes.size()) {}

    // `pitch` is in degrees about the box's own centre: a positive one swings the lower end
    // forwards, a negative one backwards.
    void box(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour, float pitch = 0.0f) {
        add(MeshShape::Box, centre, size, colour, pitch);
    }
    // A cylinder along the weapon's length (z): `size` is its width, height and length.
    void tube(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour) {
        glm::mat4 at = glm::rotate(glm::translate(frame_, centre), glm::radians(90.0f), xAxis);
        // The cylinder's axis is its own y, which the turn lays along z. Scaling acts before the
        // turn, so the length goes in the y place and the height in the z place.
        list_.meshes.push_back({MeshShape::Cylinder, glm::scale(at, {size.x, size.z, size.y}), colour, true, true});
    }
    // A cylinder across the weapon (along x), as a drum magazine.
    void drum(const glm::vec3& centre, float across, float thick, const glm::vec4& colour) {
        // This turn lays the cylinder's y axis along x, so `thick` is scaled in y and `across` in
        // the other two.
        glm::mat4 at = glm::rotate(glm::translate(frame_, centre), glm::radians(90.0f), glm::vec3(0, 0, 1));
        list_.meshes.push_back({MeshShape::Cylinder, glm::scale(at, {across, thick, across}), colour, true, true});
    }
    // A box turned on its edge and drawn out along z: a diamond `height` tall and `length` long, as
    // a blade's point.
    void diamond(const glm::vec3& centre, float thick, float height, float length, const glm::vec4& colour) {
        // The box is turned first and scaled afterwards, which stretches the diamond instead of
        // tilting an oblong. A unit square on its corner is 1.4142 across, so 0.7071 brings it
        // back to `height` and `length`.
        glm::mat4 at = glm::scale(glm::translate(frame_, centre), {thick, height * 0.7071f, length * 0.7071f});
        list_.meshes.push_back({MeshShape::Box, glm::rotate(at, glm::radians(45.0f), xAxis), colour, true, true});
    }
    std::size_t count() const { return list_.meshes.size() - first_; }

private:
    void add(MeshShape shape, const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour, float pitch) {
        // Read from the right: scaled, turned about its own centre, then moved into place on the
        // weapon.
        glm::mat4 at = glm::rotate(glm::translate(frame_, centre), glm::radians(pitch), xAxis);
        list_.meshes.push_back({shape, glm::scale(at, size), colour, true, true});
    }

    DrawList& list_;
    glm::mat4 frame_;
    std::size_t first_;
};

constexpr float rifleBack = 0.1f; // the body runs from this far behind the grip forwards

// Used for drawing, for the outline and for the butt's place, so the shoulder meets the end of the
// stock that is drawn. Without a stock there is still a back plate 0.03 deep.
float stockLength(StockShape stock) {
    switch (stock) {
    case StockShape::None: return 0.03f;
    case StockShape::Folding: return 0.25f;
    case StockShape::Fixed: return 0.27f;
    case StockShape::Heavy: return 0.3f;
    }
    return 0.0f;
}

void addRifle(Parts& parts, const FigureWeapon& weapon) {
    const WeaponParts& p = weapon.parts;
    glm::vec4 dark = weapon.colour * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f);
    // The z of the body's front end: a body 0.6 long runs from 0.1 to -0.5.
    float front = rifleBack - p.body;
    parts.box({0, 0.02f, rifleBack - p.body * 0.5f}, {0.062f, 0.1f, p.body}, weapon.colour);
    // Covers the front 44% of the body and is slightly wider, so its sides stand out instead of
    // lying in the same plane. The support hand's place in weaponGrips, 72% of the way along the
    // body, falls within it.
    parts.box({0, 0.012f, front + p.body * 0.22f}, {0.072f, 0.078f, p.body * 0.44f}, dark); // the fore-end
    parts.tube({0, 0.035f, front - p.barrel * 0.5f}, {0.028f, 0.028f, p.barrel}, blackened);
    // Ends 0.045 beyond the barrel, which is where weaponGrips puts the muzzle.
    parts.tube({0, 0.035f, front - p.barrel - 0.02f}, {0.04f, 0.04f, 0.05f}, blackened); // the muzzle's brake
    parts.box({0, -0.06f, 0.035f}, {0.04f, 0.12f, 0.052f}, dark, -16.0f);
    switch (p.magazine) {
    case MagazineShape::Box:
    // A rifle has no revolving cylinder to show, so that value is drawn as a plain box.
    case MagazineShape::Cylinder: parts.box({0, -0.1f, -0.11f}, {0.034f, 0.17f, 0.07f}, blackened); break;
    case MagazineShape::Curved:
        parts.box({0, -0.07f, -0.11f}, {0.034f, 0.1f, 0.07f}, blackened);
        // The lower half tilts forwards and overlaps the upper by about 0.015 in height, so the
        // bend shows no gap.
        parts.box({0, -0.15f, -0.135f}, {0.034f, 0.09f, 0.068f}, blackened, 24.0f);
        break;
    case MagazineShape::Drum: parts.drum({0, -0.11f, -0.11f}, 0.15f, 0.07f, blackened); break;
    }
    float stock = stockLength(p.stock);
    switch (p.stock) {
    case StockShape::None: parts.box({0, 0.0f, rifleBack + stock * 0.5f}, {0.05f, 0.08f, stock}, dark); break;
    case StockShape::Folding:
        // Two thin rods with a plate across their end. The plate is 0.02 thick and centred 0.01
        // short of the stock's length, so it finishes flush with it.
        parts.box({0, 0.035f, rifleBack + stock * 0.5f}, {0.02f, 0.02f, stock}, blackened);
        parts.box({0, -0.035f, rifleBack + stock * 0.5f}, {0.02f, 0.02f, stock}, blackened);
        parts.box({0, 0.0f, rifleBack + stock - 0.01f}, {0.045f, 0.11f, 0.02f}, blackened);
        break;
    case StockShape::Fixed:
        parts.box({0, -0.01f, rifleBack + stock * 0.5f}, {0.05f, 0.1f, stock}, dark);
        break;
    case StockShape::Heavy:
        parts.box({0, -0.025f, rifleBack + stock * 0.5f}, {0.062f, 0.14f, stock}, dark);
        parts.box({0, 0.06f, rifleBack + stock * 0.45f}, {0.05f, 0.04f, stock * 0.6f}, dark); // a cheek rest
        break;
    }
    switch (p.sight) {
    case SightShape::Iron:
        // The body's top is at 0.02 + 0.05 = 0.07, which is where the rear sight's underside
        // rests.
        parts.box({0, 0.085f, 0.06f}, {0.024f, 0.03f, 0.025f}, blackened);
        parts.box({0, 0.085f, front + 0.03f}, {0.012f, 0.04f, 0.014f}, blackened);
        break;
    case SightShape::Dot:
        parts.box({0, 0.1f, -0.06f}, {0.044f, 0.05f, 0.085f}, blackened);
        break;
    case SightShape::Scope:
        parts.box({0, 0.09f, -0.02f}, {0.02f, 0.04f, 0.02f}, blackened);
        parts.box({0, 0.09f, -0.16f}, {0.02f, 0.04f, 0.02f}, blackened);
        // The tube's underside, at 0.1, sinks into the two mounts, which reach up to 0.11, and it
        // is centred midway between them.
        parts.tube({0, 0.125f, -0.09f}, {0.05f, 0.05f, 0.27f}, blackened);
        break;
    }
}

void addPistol(Parts& parts, const FigureWeapon& weapon) {
    const WeaponParts& p = weapon.parts;
    glm::vec4 dark = weapon.colour * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f);
    // The z of the pistol's rear end. weaponGrips and addWeaponOutline write the same 0.045 out as
    // a number.
    const float back = 0.045f;
    parts.box({0, -0.035f, 0.02f}, {0.032f, 0.11f, 0.046f}, dark, -12.0f);
    parts.box({0, -0.005f, -0.03f}, {0.012f, 0.028f, 0.045f}, blackened); // the trigger's guard
    // A cylinder magazine makes the pistol a revolver. Frame, cylinder and barrel follow one
    // another forwards, the barrel starting 0.115 ahead of the rear end.
    if (p.magazine == MagazineShape::Cylinder) {
        parts.box({0, 0.04f, back - 0.035f}, {0.03f, 0.05f, 0.07f}, weapon.colour);
        parts.tube({0, 0.045f, back - 0.09f}, {0.055f, 0.055f, 0.05f}, weapon.colour * glm::vec4(0.8f, 0.8f, 0.8f, 1));
        parts.tube({0, 0.055f, back - 0.115f - p.barrel * 0.5f}, {0.026f, 0.026f, p.barrel}, weapon.colour);
    } else {
        // Here `barrel` is the length of the whole upper part, not of a tube added in front of it
        // as on a revolver or rifle.
        parts.box({0, 0.05f, back - p.barrel * 0.5f}, {0.032f, 0.04f, p.barrel}, weapon.colour);
        parts.box({0, 0.02f, back - p.barrel * 0.45f}, {0.028f, 0.03f, p.barrel * 0.85f}, dark);
        // Curved and drum magazines come here; the branch above has already taken the cylinder.
        if (p.magazine != MagazineShape::Box) // a magazine that reaches out of the grip
            parts.box({0, -0.11f, 0.032f}, {0.028f, 0.06f, 0.036f}, blackened, -12.0f);
    }
    if (p.sight == SightShape::Dot) parts.box({0, 0.088f, 0.0f}, {0.03f, 0.032f, 0.04f}, blackened);
    else parts.box({0, 0.075f, back - 0.01f}, {0.018f, 0.012f, 0.012f}, blackened);
}

// The distance from the rear end to the muzzle. With a barrel of 0.17 that is 0.285 for a revolver
// and 0.17 otherwise, so the muzzle lies at z -0.24 or -0.125.
float pistolReach(const WeaponParts& p) {
    return p.magazine == MagazineShape::Cylinder ? 0.115f + p.barrel : p.barrel;
}

void addKnife(Parts& parts, const FigureWeapon& weapon) {
    const WeaponParts& p = weapon.parts;
    glm::vec4 dark = weapon.colour * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f);
    parts.box({0, 0.0f, 0.005f}, {0.028f, 0.034f, 0.11f}, weapon.colour);
    parts.box({0, 0.0f, 0.066f}, {0.034f, 0.04f, 0.016f}, dark); // the pommel
    if (p.guard == GuardShape::Cross) parts.box({0, 0.0f, -0.055f}, {0.022f, 0.085f, 0.014f}, steel * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
    // A blade of 0.2 gets a point of 0.06 and a straight edge of 0.14. The blade must be longer
    // than 0.03, the shortest point, for any straight edge to remain.
    const float point = std::clamp(p.blade * 0.3f, 0.03f, 0.08f); // how long the blade narrows to its point
    float edge = p.blade - point;
    parts.box({0, 0.002f, -0.062f - edge * 0.5f}, {0.007f, 0.036f, edge}, steel);
    // Centred on the end of the straight part and twice the point's length, so its front half
    // forms the tip while its rear half lies within the blade. The tip ends at -0.062 - blade, the
    // knife's muzzle in weaponGrips.
    parts.diamond({0, 0.002f, -0.062f - edge}, 0.007f, 0.036f, point * 2.0f, steel);
}

} // namespace

// Rifles and knives keep WeaponParts' own starting values. A pistol needs its own barrel, because
// there the value stands for the whole upper part.
WeaponParts defaultParts(WeaponShape shape) {
    WeaponParts parts;
    if (shape == WeaponShape::Pistol) {
        parts.barrel = 0.17f;
        parts.magazine = MagazineShape::Box;
    }
    return parts;
}

// The points are in the weapon's frame, so they need the same grip matrix as the shapes to land on
// the drawn weapon.
WeaponGrips weaponGrips(const FigureWeapon& weapon) {
    const WeaponParts& p = weapon.parts;
    WeaponGrips grips;
    switch (weapon.shape) {
    case WeaponShape::Rifle:
        grips.support = glm::vec3(0.0f, -0.035f, rifleBack - p.body * 0.72f);
        grips.butt = {0.0f, 0.0f, rifleBack + stockLength(p.stock)};
        // With a body of 0.6 and a barrel of 0.3: 0.1 - 0.6 - 0.3 - 0.045 = -0.845.
        grips.muzzle = {0.0f, 0.035f, rifleBack - p.body - p.barrel - 0.045f};
        grips.magazine = {0.0f, -0.17f, -0.12f};
        break;
    case WeaponShape::Pistol:
        grips.support = glm::vec3(-0.035f, -0.045f, 0.015f);
        grips.butt = {0.0f, 0.0f, 0.06f};
        grips.muzzle = {0.0f, 0.05f, 0.045f - pistolReach(p)};
        grips.magazine = {0.0f, -0.1f, 0.03f};
        break;
    case WeaponShape::Knife:
        // The rear face of the pommel: 0.066 plus half its 0.016. `support` is not set for a knife
        // and keeps its starting value.
        grips.butt = {0.0f, 0.0f, 0.074f};
        grips.muzzle = {0.0f, 0.002f, -0.062f - p.blade};
        // A knife has no magazine, so the butt stands in to keep the point on the weapon.
        grips.magazine = grips.butt;
        break;
    }
    return grips;
}

// The returned count is of shapes added at the list's end, so straight after the call they are its
// last `count` meshes.
std::size_t addWeapon(DrawList& list, const glm::mat4& grip, const FigureWeapon& weapon) {
    Parts parts(list, grip);
    switch (weapon.shape) {
    case WeaponShape::Pistol: addPistol(parts, weapon); break;
    case WeaponShape::Rifle: addRifle(parts, weapon); break;
    case WeaponShape::Knife: addKnife(parts, weapon); break;
    }
    return parts.count();
}

// Spends four boxes on a rifle and two on a pistol or knife. Sights, guards and the magazine's
// shape are left out, while the lengths still follow the weapon's parts.
void addWeaponOutline(DrawList& list, const glm::mat4& grip, const FigureWeapon& weapon) {
    Parts parts(list, grip);
    const WeaponParts& p = weapon.parts;
    glm::vec4 dark = weapon.colour * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f);
    switch (weapon.shape) {
    case WeaponShape::Rifle: {
        float front = rifleBack - p.body, stock = stockLength(p.stock);
        parts.box({0, 0.02f, rifleBack - p.body * 0.5f}, {0.062f, 0.1f, p.body}, weapon.colour);
        parts.box({0, 0.035f, front - p.barrel * 0.5f}, {0.028f, 0.028f, p.barrel}, blackened);
        // One box serves for each kind of stock, which here differs in length alone.
        parts.box({0, -0.01f, rifleBack + stock * 0.5f}, {0.05f, 0.1f, stock}, dark);
        parts.box({0, -0.1f, -0.11f}, {0.034f, 0.16f, 0.07f}, blackened);
        break;
    }
    case WeaponShape::Pistol:
        // A single box spans the distance pistolReach gives, so revolvers and other pistols both
        // come out at their full length.
        parts.box({0, 0.04f, 0.045f - pistolReach(p) * 0.5f}, {0.032f, 0.06f, pistolReach(p)}, weapon.colour);
        parts.box({0, -0.035f, 0.02f}, {0.032f, 0.11f, 0.046f}, dark, -12.0f);
        break;
    case WeaponShape::Knife:
        parts.box({0, 0.0f, 0.01f}, {0.028f, 0.034f, 0.12f}, weapon.colour);
        parts.box({0, 0.002f, -0.05f - p.blade * 0.45f}, {0.007f, 0.032f, p.blade * 0.9f}, steel);
        break;
    }
}

namespace {
// These four tables are indexed by the enum's value, so names must stand in the order of the
// enumerators, and a new enumerator needs its entry here.
constexpr std::array<std::string_view, 4> stockNames{"none", "folding", "fixed", "heavy"};
constexpr std::array<std::string_view, 4> magazineNames{"box", "curved", "drum", "cylinder"};
constexpr std::array<std::string_view, 3> sightNames{"iron", "dot", "scope"};
constexpr std::array<std::string_view, 2> guardNames{"none", "cross"};
} // namespace

// Goes by a switch and not a table, so reordering WeaponShape cannot mix up the names.
std::string_view weaponShapeName(WeaponShape shape) {
    switch (shape) {
    case WeaponShape::Pistol: return "pistol";
    case WeaponShape::Rifle: return "rifle";
    case WeaponShape::Knife: return "knife";
    }
    return "";
}

// Indexing a std::array this way checks no bounds, so the value must be a named enumerator; the
// same holds for the other overloads.
std::string_view partName(StockShape stock) { return stockNames[std::size_t(stock)]; }
std::string_view partName(MagazineShape magazine) { return magazineNames[std::size_t(magazine)]; }
std::string_view partName(SightShape sight) { return sightNames[std::size_t(sight)]; }
std::string_view partName(GuardShape guard) { return guardNames[std::size_t(guard)]; }

} // namespace engine
