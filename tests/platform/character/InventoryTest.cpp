// The inventory's wake pass over its slots with the game's hook after each, and drawing a weapon.
#include "CharacterTestArena.h"

#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"

using namespace character_testing;

namespace {

using InventoryPass = ArenaTest;

// Checks which copy of a weapon is visible, the one in the hand or the one in the holster, as the
// inventory passes its slots and then draws. The pass runs in the first frame, inside start, so
// the hook has to be set before start is called. It hides the hand copy and shows the holster copy
// slot by slot, and drawing swaps the two for one slot.
bool shown(GameObject& character, const char* holder, const char* name) {
    return character.findChild(holder)->findChild(name)->activeSelf();
}

TEST_F(InventoryPass, TheWakePassTreatsTheSlotsInOrderAndTheHookMayRefillALaterSlot) {
    std::vector<std::string> journal;
    characterHooks().inventoryAfterSlot = [&](Inventory& inventory, int slot) {
        GameObject& root = inventory.gameObject();
        const WeaponSlot& passed = inventory.slots[std::size_t(slot)];
        // Written after the slot was treated, so it shows the result: an entry with only the
        // slot's number is an empty slot.
        journal.push_back(std::to_string(slot) + (passed.rightHand && passed.rightHand->activeSelf() ? " hand" : "") +
                          (passed.rightHolster && passed.rightHolster->activeSelf() ? " holster" : ""));
        // The change must come before slot 2 is passed. The pass has to read each slot when it
        // gets there, or it would treat the axe instead of the knife.
        if (slot == 1) // after the second slot: slot 2 gets other objects before it is passed
            equip(root, 2, root.findChild("RightHand")->findChild("Knife"),
                  root.findChild("RightHolster")->findChild("KnifeSide"));
    };
    start({}, [](Engine& e) {
        GameObject& bot = buildCharacter(e, {.name = "Bot"});
        GameObject& hands = *bot.findChild("RightHand");
        GameObject& sides = *bot.findChild("RightHolster");
        const char* names[] = {"Pistol", "Rifle", "Axe", "Knife"};
        for (const char* name : names) {
            buildWeapon(e, hands, {.name = name});
            // Holster copies start hidden and hand copies shown, the reverse of what the pass
            // should leave, so an untouched pair is easy to tell.
            e.createObject(std::string(name) + "Side", &sides).setActive(false);
        }
        // Only the first three weapons get a slot. The knife waits in the hand for the hook to
        // bring it in.
        for (int slot = 0; slot < 3; ++slot)
            equip(bot, slot, hands.child(std::size_t(slot)), sides.child(std::size_t(slot)));
    });
    EXPECT_EQ(journal, (std::vector<std::string>{"0 holster", "1 holster", "2 holster", "3"}));
    GameObject& bot = object("Bot");
    // The axe left its slot before the pass reached it, so it still shows as it was built.
    EXPECT_TRUE(shown(bot, "RightHand", "Axe")) << "the replaced slot-2 objects keep their state";
    EXPECT_FALSE(shown(bot, "RightHand", "Knife"));
    EXPECT_TRUE(shown(bot, "RightHolster", "KnifeSide"));

    auto& inventory = component<Inventory>("Bot");
    // Slot 1 was journaled as holstered, so the draw comes after the pass and undoes it for that
    // slot.
    EXPECT_EQ(inventory.heldSlot, 1) << "the start draws slot 1";
    EXPECT_TRUE(shown(bot, "RightHand", "Rifle"));
    EXPECT_FALSE(shown(bot, "RightHolster", "RifleSide"));
    EXPECT_EQ(inventory.currentWeapon()->gameObject().name(), "Rifle");

    EXPECT_TRUE(inventory.draw(2));
    EXPECT_FALSE(shown(bot, "RightHand", "Rifle"));
    EXPECT_TRUE(shown(bot, "RightHolster", "RifleSide"));
    EXPECT_TRUE(shown(bot, "RightHand", "Knife"));
    // The refused draw leaves the knife's slot held instead of emptying the hand.
    EXPECT_FALSE(inventory.draw(3)) << "an empty slot cannot be drawn";
    EXPECT_EQ(inventory.heldSlot, 2);
}

} // namespace
