/*
 * Turns an item's look into what a figure wears or holds, and into fields that describe it. The
 * slot decides which part of the FigureLook dress writes, and whether weapon answers at all. Both
 * dress and describe get their weapon from there, so the figure and its description show the same
 * parts.
 */
#include "platform/render/ItemModel.h"

#include "platform/core/Fields.h"

#include <array>
#include <string>

namespace engine {

namespace {
// Indexed by ItemSlot's value, so the names must keep that enum's order.
constexpr std::array<const char*, 8> slotNames{"outfit", "hair", "beard", "helmet",
                                               "accessory", "pistol", "rifle", "knife"};

nlohmann::json colourJson(const glm::vec4& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

// A weapon's parts as the content names them.
nlohmann::json partsJson(const FigureWeapon& weapon) {
    const WeaponParts& p = weapon.parts;
    switch (weapon.shape) {
    case WeaponShape::Rifle:
        // nlohmann reads a list of pairs that each start with a string as an object, not an array.
        return {{"body", p.body}, {"barrel", p.barrel}, {"stock", partName(p.stock)},
                {"magazine", partName(p.magazine)}, {"sight", partName(p.sight)}};
    case WeaponShape::Pistol:
        return {{"barrel", p.barrel}, {"magazine", partName(p.magazine)}, {"sight", partName(p.sight)}};
    case WeaponShape::Knife: return {{"blade", p.blade}, {"guard", partName(p.guard)}};
    }
    return nlohmann::json::object();
}

const std::shared_ptr<const ItemLook>& plainLook() {
    // Made on the first call and then shared, so items without a look of their own need no copy.
    static const std::shared_ptr<const ItemLook> plain = std::make_shared<const ItemLook>();
    return plain;
}

} // namespace

ItemModel::ItemModel() : look_(plainLook()) {}

// Null becomes the plain look, so the methods below can read look_ unchecked.
void ItemModel::setLook(std::shared_ptr<const ItemLook> look) { look_ = look ? std::move(look) : plainLook(); }

std::optional<FigureWeapon> ItemModel::weapon() const {
    const ItemLook& look = *look_;
    WeaponShape shape = WeaponShape::Rifle;
    switch (look.slot) {
    case ItemSlot::Pistol: shape = WeaponShape::Pistol; break;
    case ItemSlot::Rifle: shape = WeaponShape::Rifle; break;
    case ItemSlot::Knife: shape = WeaponShape::Knife; break;
    default: return std::nullopt;
    }
    // Parts the content leaves out are filled in here, for the shape just chosen.
    return FigureWeapon{shape, look.colour, look.parts ? *look.parts : defaultParts(shape)};
}

void ItemModel::dress(FigureLook& look) const {
    const ItemLook& own = *look_;
    auto piece = [&]() -> std::optional<FigurePiece> {
        // No mesh gives an empty piece, which clears whatever an earlier item put in that slot.
        if (!own.mesh) return std::nullopt;
        return FigurePiece{*own.mesh, own.colour};
    };
    switch (own.slot) {
    case ItemSlot::Outfit:
        // Trousers and band keep what they had. An item still on the plain look lands here too and
        // gives a 0.5 grey outfit.
        look.outfit = own.colour;
        look.skin = own.tone;
        break;
    case ItemSlot::Hair: look.hair = piece(); break;
    case ItemSlot::Beard: look.beard = piece(); break;
    case ItemSlot::Helmet: look.helmet = piece(); break;
    case ItemSlot::Accessory: look.accessory = piece(); break;
    case ItemSlot::Rifle: look.held = weapon(); break;
    case ItemSlot::Pistol: look.carried[std::size_t(WeaponShape::Pistol)] = weapon(); break;
    case ItemSlot::Knife: look.carried[std::size_t(WeaponShape::Knife)] = weapon(); break;
    }
}

void ItemModel::describe(Fields& fields) const {
    const ItemLook& look = *look_;
    fields.add("slot", slotNames[std::size_t(look.slot)])
        .add("mesh", look.mesh ? std::string(meshShapeName(*look.mesh)) : std::string())
        .add("colour", colourJson(look.colour))
        .add("tone", colourJson(look.tone));
    // Worn items get no parts field; a weapon without parts of its own lists the default ones.
    if (auto held = weapon()) fields.add("parts", partsJson(*held));
}

} // namespace engine
