/*
 * Keeps a row of HUD buttons in step with the weapons of an inventory and passes a tap back to it.
 * update() first compares the inventory, its tree stamp, the held slot and the button count with
 * those of the last refresh, and only on a difference walks the buttons and lets show() fill the
 * visible ones. Draw() touches no button itself; a changed held slot is picked up by the next
 * update().
 */
#include "match/WeaponButtons.h"

#include "platform/character/Weapon.h"
#include "platform/core/Fields.h"
#include "platform/render/ItemModel.h"
#include "platform/render/ItemPicture.h"
#include "platform/ui/Widgets.h"

#include <string>

namespace match {

void WeaponButtons::Draw(int number) {
    if (Inventory) Inventory->switchToNumber(number);
}

void WeaponButtons::update() {
    const std::uint32_t stamp = Inventory ? Inventory->gameObject().treeStamp() : 0;
    const int heldSlot = Inventory ? Inventory->heldSlot : -1;
    if (Inventory.get() == shownFor_ && stamp == shownStamp_ && heldSlot == shownHeld_ && Buttons.size() == shownButtons_)
        return;
    shownFor_ = Inventory.get();
    shownStamp_ = stamp;
    shownHeld_ = heldSlot;
    shownButtons_ = Buttons.size();
    std::vector<int> carried = Inventory ? Inventory->carriedSlots() : std::vector<int>{};
    held = 0;
    for (std::size_t n = 0; n < Buttons.size(); ++n) {
        engine::GameObject* button = Buttons[n].get();
        if (!button) continue;
        // With three weapons carried and five buttons, n = 0 to 2 show and 3 and 4 hide. Without
        // an inventory the list is empty, so the lines below that dereference Inventory are not
        // reached.
        bool shown = n < carried.size();
        if (button->activeSelf() != shown) button->setActive(shown);
        if (!shown) continue;
        show(*button, carried[n]);
        // Numbers start at 1, so a match at n = 2 gives held = 3.
        if (carried[n] == Inventory->heldSlot) held = int(n) + 1;
    }
}

// The picture of the slot's weapon, from the model its hand object carries, and the held frame.
void WeaponButtons::show(engine::GameObject& button, int slot) const {
    engine::character::Weapon* weapon = Inventory->weaponIn(slot);
    if (engine::GameObject* picture = button.findChild("Picture")) {
        auto* image = picture->getComponent<engine::Image>();
        auto* staged = picture->getComponent<engine::ItemPicture>();
        if (image) image->sprite = picturePrefix + weapon->def().name;
        if (staged) staged->model = weapon->gameObject().getComponentInChildren<engine::ItemModel>(true);
    }
    if (engine::GameObject* mark = button.findChild("Held")) {
        bool inHand = slot == Inventory->heldSlot;
        if (mark->activeSelf() != inHand) mark->setActive(inHand);
    }
}

void WeaponButtons::describe(engine::Fields& fields) const {
    fields.add("Inventory", Inventory).add("Buttons", Buttons).add("held", held);
}

} // namespace match
