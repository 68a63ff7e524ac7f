// The characters' starting weapons: the player's equipped pistol, rifle and knife in slots 0, 1 and
// 3; a bot's random ones, within the first 11 pistols, 32 rifles and 4 knives, in slots 0, 1 and 2.
#include "match/MatchTestScene.h"

#include "platform/character/Inventory.h"
#include "scenes/PlayPrefabs.h"
#include "scenes/content/GameContent.h"
#include "shop/StartingWeapons.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::character::Inventory;

namespace {

// Builds a one-character scene and checks which weapon objects end up in the character's inventory
// slots. The helper makes the character a player or a bot by one flag, gives it the weapon lists
// of the built-in content and steps the engine once, so the tests read the slots after that step.
// Settings and seed have to be in the options beforehand, because they are moved into the engine.
// A weapon's hand object and its holster object are matched by having the same child index in two
// parallel lists.
std::unique_ptr<engine::Engine> gameWith(bool player, engine::EngineOptions options) {
    auto e = std::make_unique<engine::Engine>(testing_support::scenesOf({[player](engine::Engine& en) {
                                                  GameObject& made =
                                                      match_testing::buildMatchCharacter(en, "Fighter", !player);
                                                  scenes::addWeaponLists(en, made, *scenes::builtInContent(), player);
                                              }}),
                                              std::move(options));
    e->step();
    return e;
}

TEST(StartingWeapons, ThePlayerCarriesItsEquippedWeaponsInSlotsZeroOneAndThree) {
    // Declared before the engine, so it is destroyed after it.
    match_testing::InstalledHooks hooks;
    engine::EngineOptions options;
    options.settings = std::make_unique<engine::SettingsStore>();
    // Three different indices, so a slot filled from another kind's setting shows up as a
    // mismatch.
    options.settings->setInt("PISTOLATIVA", 3);
    options.settings->setInt("RIFLEATIVA", 5);
    options.settings->setInt("KNIFEATIVA", 2);
    auto e = gameWith(true, std::move(options));
    GameObject& fighter = *e->find("Fighter");
    auto& weapons = *fighter.getComponent<shop::StartingWeapons>();
    auto& inventory = *fighter.getComponent<Inventory>();
    EXPECT_EQ(weapons.cont, inventory.slotCount());
    EXPECT_EQ(weapons.KnifeAtiva, 2);
    struct Slot {
        int slot;
        GameObject* list;
        GameObject* side;
        std::size_t equipped;
    };
    // The rifle row, for example, expects slot 1 to hold child 5 of RifleList in the hand and
    // child 5 of RifleSide in the holster.
    for (const Slot& each : std::vector<Slot>{{0, weapons.PistolList.get(), weapons.PistolSide.get(), 3},
                                              {1, weapons.RifleList.get(), weapons.RifleSide.get(), 5},
                                              {3, weapons.KnifeList.get(), weapons.KnifeSide.get(), 2}}) {
        EXPECT_EQ(inventory.slots[std::size_t(each.slot)].rightHand.get(), each.list->child(each.equipped));
        EXPECT_EQ(inventory.slots[std::size_t(each.slot)].rightHolster.get(), each.side->child(each.equipped));
        // The holster list sets the count for both lists, so the hand list needs at least as many
        // children.
        for (std::size_t i = 0; i < each.side->childCount(); ++i) {
            if (i == each.equipped) continue;
            EXPECT_FALSE(each.side->child(i)->activeSelf()) << each.slot << " holster " << i;
            EXPECT_FALSE(each.list->child(i)->activeSelf()) << each.slot << " hand " << i;
        }
    }
    // The play scene authors the player's slot 2 empty, so that it carries its three equipped weapons only.
    EXPECT_EQ(inventory.slots[2].rightHand.get(), nullptr) << "slot 2 keeps what was authored in it";
    // The order matters in this comparison: slot 1 comes before slot 0, and the empty slot 2 is
    // left out.
    EXPECT_EQ(inventory.carriedSlots(), (std::vector<int>{1, 0, 3})) << "rifle, pistol and knife, by number";
    EXPECT_TRUE(weapons.KnifeSide->child(2)->activeSelf()) << "the equipped knife's holster shows";
}

TEST(StartingWeapons, ABotDrawsItsWeaponsWithinTheBoundsWhateverTheListsHold) {
    match_testing::InstalledHooks hooks;
    std::size_t highest[3] = {0, 0, 0};
    // Each seed gives a fresh engine and one draw per slot; fixed seeds make the highest indices
    // repeatable.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        engine::EngineOptions options;
        options.seed = seed;
        auto e = gameWith(false, std::move(options));
        GameObject& fighter = *e->find("Fighter");
        auto& weapons = *fighter.getComponent<shop::StartingWeapons>();
        auto& inventory = *fighter.getComponent<Inventory>();
        GameObject* lists[3] = {weapons.PistolList.get(), weapons.RifleList.get(), weapons.KnifeList.get()};
        GameObject* sides[3] = {weapons.PistolSide.get(), weapons.RifleSide.get(), weapons.KnifeSide.get()};
        for (std::size_t slot = 0; slot < 3; ++slot) {
            GameObject* hand = inventory.slots[slot].rightHand.get();
            // A sibling index only means a place in this list if the list is the parent, so a
            // mismatch ends the test here.
            ASSERT_EQ(hand->parent(), lists[slot]);
            std::size_t index = hand->siblingIndex();
            EXPECT_EQ(inventory.slots[slot].rightHolster.get(), sides[slot]->child(index));
            highest[slot] = std::max(highest[slot], index);
        }
        EXPECT_EQ(weapons.PistolAtiva, 0) << "a bot reads no equipped weapons";
    }
    // Equality checks both ends: 11 pistols give indices 0 to 10, so 11 would break the bound and
    // 9 would mean the last pistol was never drawn. A change in how random numbers are consumed
    // can shift these maxima.
    EXPECT_EQ(highest[0], 10u);
    EXPECT_EQ(highest[1], 31u);
    EXPECT_EQ(highest[2], 3u);
}

} // namespace
