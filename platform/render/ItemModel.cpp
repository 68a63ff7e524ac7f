/*
 * Translates an item's slot into the parts of a FigureLook. dress changes only the fields its slot
 * owns, so several items can dress one look in turn, and of two in the same slot the later wins.
 */
#include "platform/render/ItemModel.h"

#include "platform/core/Fields.h"

#include <array>
#include <string>

namespace engine {

namespace {
// In the order of ItemSlot, whose value describe uses as the index; a new slot needs its name at
// the same place.
constexpr std::array<const char*, 8> slotNames{"outfit", "hair", "beard", "helmet",
                                               "accessory", "pistol", "rifle", "knife"};

nlohmann::json colourJson(const glm::vec4& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
} // namespace

std::optional<FigureWeapon> ItemModel::weapon() const {
    switch (slot) {
    case ItemSlot::Pistol: return FigureWeapon{WeaponShape::Pistol, colour};
    case ItemSlot::Rifle: return FigureWeapon{WeaponShape::Rifle, colour};
    case ItemSlot::Knife: return FigureWeapon{WeaponShape::Knife, colour};
    default: return std::nullopt;
    }
}

void ItemModel::dress(FigureLook& look) const {
    auto piece = [&]() -> std::optional<FigurePiece> {
        // Without a mesh the assignment below empties the place, even if an earlier item had
        // filled it.
        if (!mesh) return std::nullopt;
        return FigurePiece{*mesh, colour};
    };
    switch (slot) {
    case ItemSlot::Outfit:
        look.outfit = colour;
        look.skin = tone;
        break;
    case ItemSlot::Hair: look.hair = piece(); break;
    case ItemSlot::Beard: look.beard = piece(); break;
    case ItemSlot::Helmet: look.helmet = piece(); break;
    case ItemSlot::Accessory: look.accessory = piece(); break;
    // Weapons ignore `mesh`: their shape comes from the slot.
    case ItemSlot::Rifle: look.held = weapon(); break;
    case ItemSlot::Pistol: look.hip = weapon(); break;
    case ItemSlot::Knife: look.back = weapon(); break;
    }
}

void ItemModel::describe(Fields& fields) const {
    fields.add("slot", slotNames[std::size_t(slot)])
        .add("mesh", mesh ? std::string(meshShapeName(*mesh)) : std::string())
        .add("colour", colourJson(colour))
        .add("tone", colourJson(tone));
}

} // namespace engine
