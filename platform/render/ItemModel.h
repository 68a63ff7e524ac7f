// How an item shows on a figure: a worn item's shape and colour, a skin's outfit and tone, a
// weapon's colour and parts (its shape is its category's). Sits on the item's model object; a
// figure wears or carries the models that are switched on.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Figure.h"
#include "platform/render/ItemLook.h"

#include <memory>
#include <optional>

namespace engine {

class ItemModel : public Component {
public:
    ItemModel();

    // The item's look. Every copy of an item shares one (a bot carries one of each weapon); none
    // gives the plain look a default ItemLook describes.
    const ItemLook& look() const { return *look_; }
    void setLook(std::shared_ptr<const ItemLook> look);

    // A weapon's model in the figure's terms (knife, pistol or rifle), or nothing for a worn item.
    std::optional<FigureWeapon> weapon() const;
    // Puts this item on the look: worn items in their place, a rifle in the hand, a pistol and a
    // knife carried.
    void dress(FigureLook& look) const;

    void describe(Fields& fields) const override;

private:
    std::shared_ptr<const ItemLook> look_;
};

} // namespace engine
