// The inventory's after-slot hook: hands the slot over to the character's StartingWeapons.
#include "shop/InventoryHook.h"

#include "platform/character/CharacterHooks.h"
#include "platform/character/Inventory.h"
#include "shop/StartingWeapons.h"

namespace shop {

void installInventoryHook() {
    engine::character::characterHooks().inventoryAfterSlot = [](engine::character::Inventory& inventory, int) {
        if (auto* weapons = inventory.gameObject().getComponent<StartingWeapons>()) weapons->afterSlot(inventory);
    };
}

} // namespace shop
