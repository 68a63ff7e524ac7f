/*
 * Builds a figure's look in layers: side colour, worn models, shoulder band, then the held weapon.
 */
#include "app/window/CharacterLook.h"

#include "platform/character/Character.h"
#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"
#include "platform/core/GameObject.h"
#include "platform/render/ItemModel.h"

namespace app {

namespace {

bool worn(engine::ItemSlot slot) {
    return slot != engine::ItemSlot::Pistol && slot != engine::ItemSlot::Rifle && slot != engine::ItemSlot::Knife;
}

// Null if the inventory, the current weapon or its model is absent; look.held then keeps its
// default.
const engine::ItemModel* heldModel(const engine::character::Character& character) {
    auto* inventory = character.gameObject().getComponent<engine::character::Inventory>();
    auto* weapon = inventory ? inventory->currentWeapon() : nullptr;
    return weapon ? weapon->gameObject().getComponent<engine::ItemModel>() : nullptr;
}

} // namespace

engine::FigureLook characterLook(const engine::character::Character& character, const glm::vec4& sideColour) {
    engine::FigureLook look;
    // Darkens the colour but not its alpha: 0.8 becomes 0.6.
    look.outfit = sideColour * glm::vec4(0.75f, 0.75f, 0.75f, 1.0f);
    if (const engine::GameObject* wardrobe = character.gameObject().findChild("Wardrobe"))
        for (auto& item : wardrobe->children())
            if (auto* model = item->getComponent<engine::ItemModel>(); model && item->activeSelf() && worn(model->slot))
                model->dress(look);
    // Set after dressing, so no model's dress() can replace it.
    look.band = sideColour;
    if (const auto* model = heldModel(character)) look.held = model->weapon();
    return look;
}

} // namespace app
