// How an item shows on a figure: a worn item's shape and colour, a skin's outfit and tone, a
// weapon's colour and parts (its shape is its category's). Sits on the item's model object; a
// figure wears or carries the models that are switched on.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Figure.h"

#include <optional>

namespace engine {

enum class ItemSlot { Outfit, Hair, Beard, Helmet, Accessory, Pistol, Rifle, Knife };

class ItemModel : public Component {
public:
    ItemSlot slot = ItemSlot::Outfit;
    std::optional<MeshShape> mesh; // worn items: none shows nothing
    glm::vec4 colour{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 tone{0.89f, 0.71f, 0.57f, 1.0f}; // outfits: the face and hands
    std::optional<WeaponParts> parts;          // weapons: none builds its category's usual one

    // A weapon's model in the figure's terms (knife, pistol or rifle), or nothing for a worn item.
    std::optional<FigureWeapon> weapon() const;
    // Puts this item on the look: worn items in their place, a rifle in the hand, a pistol and a
    // knife carried.
    void dress(FigureLook& look) const;

    void describe(Fields& fields) const override;
};

} // namespace engine
