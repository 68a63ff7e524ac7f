// What an item looks like on a figure, as its content describes it: the slot it is worn or carried
// in, a worn item's shape and colour, a skin's outfit and tone, a weapon's colour and parts.
#pragma once

#include "platform/render/MeshShape.h"
#include "platform/render/WeaponModel.h"

#include <glm/vec4.hpp>

#include <optional>

namespace engine {

enum class ItemSlot { Outfit, Hair, Beard, Helmet, Accessory, Pistol, Rifle, Knife };

struct ItemLook {
    ItemSlot slot = ItemSlot::Outfit;
    std::optional<MeshShape> mesh; // worn items: none shows nothing
    glm::vec4 colour{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 tone{0.89f, 0.71f, 0.57f, 1.0f}; // outfits: the face and hands
    std::optional<WeaponParts> parts;          // weapons: none builds its category's usual one
};

} // namespace engine
