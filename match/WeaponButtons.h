// The carried weapons on the HUD, one button each in the order of their numbers: the weapon's
// picture, its number (the key that draws it) and, on the one held, a bright frame. A tap on a
// button takes its weapon in hand.
#pragma once

#include "platform/character/Inventory.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace match {

class WeaponButtons : public engine::Behaviour {
public:
    static constexpr const char* picturePrefix = "hud/"; // a button's picture is named by it and the item code

    engine::Ref<engine::character::Inventory> Inventory;
    // Button n (from 0) draws weapon n + 1; each has the children "Picture" (an Image with an
    // ItemPicture) and "Held" (shown on the weapon in hand). Those past the carried weapons hide.
    std::vector<engine::Ref<engine::GameObject>> Buttons;
    int held = 0; // the number of the weapon in hand, 0 for none

    // A button's operation: takes carried weapon `number` (from 1) in hand.
    void Draw(int number);

    void describe(engine::Fields& fields) const override;

protected:
    void update() override;

private:
    void show(engine::GameObject& button, int slot) const;

    // What the buttons show was worked out for this inventory, its tree and its held slot: the
    // carried weapons change only with the tree, so a frame that changed neither shows the same.
    const engine::character::Inventory* shownFor_ = nullptr;
    std::uint32_t shownStamp_ = 0;
    int shownHeld_ = -1;
    std::size_t shownButtons_ = 0;
};

} // namespace match
