// The inventory's wake pass over its slots with the game's hook after each, drawing a weapon, and
// switching weapons in play: by number, by step, and by the move command, each with its draw time,
// heard as a "draw" whichever code changes the held slot.
#include "CharacterTestArena.h"

#include "platform/audio/AudioSystem.h"
#include "platform/character/BodyPart.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/character/ShooterInput.h"
#include "platform/character/Weapon.h"

using namespace character_testing;

namespace {

using InventoryPass = ArenaTest;

// Reads the object's own active flag, whatever its parents' flags are. Both the holder and the
// named child must exist, since neither lookup is checked.
bool shown(GameObject& character, const char* holder, const char* name) {
    return character.findChild(holder)->findChild(name)->activeSelf();
}

TEST_F(InventoryPass, TheWakePassTreatsTheSlotsInOrderAndTheHookMayRefillALaterSlot) {
    std::vector<std::string> journal;
    // Has to be set before start(), because the wake pass runs while start() builds the scene and
    // steps its first frame.
    characterHooks().inventoryAfterSlot = [&](Inventory& inventory, int slot) {
        GameObject& root = inventory.gameObject();
        const WeaponSlot& passed = inventory.slots[std::size_t(slot)];
        // Notes the slot's state as the pass leaves it: the number, then " hand" or " holster" for
        // whichever object is active. An empty slot has null objects and gives the bare number.
        journal.push_back(std::to_string(slot) + (passed.rightHand && passed.rightHand->activeSelf() ? " hand" : "") +
                          (passed.rightHolster && passed.rightHolster->activeSelf() ? " holster" : ""));
        // The pass reads a slot only when it gets there, so slot 2 is treated with the knife in it
        // and the axe is never touched.
        if (slot == 1) // after the second slot: slot 2 gets other objects before it is passed
            equip(root, 2, root.findChild("RightHand")->findChild("Knife"),
                  root.findChild("RightHolster")->findChild("KnifeSide"));
    };
    start({}, [](Engine& e) {
        GameObject& bot = buildCharacter(e, {.name = "Bot"});
        GameObject& hands = *bot.findChild("RightHand");
        GameObject& sides = *bot.findChild("RightHolster");
        // Weapons are left active and holster copies are switched off, the reverse of what the
        // pass should produce, so its work on a slot shows. The knife is built but gets no slot
        // here; the hook puts it into slot 2.
        const char* names[] = {"Pistol", "Rifle", "Axe", "Knife"};
        for (const char* name : names) {
            buildWeapon(e, hands, {.name = name});
            e.createObject(std::string(name) + "Side", &sides).setActive(false);
        }
        // child() counts in order of creation, so pistol, rifle and axe go to slots 0, 1 and 2.
        for (int slot = 0; slot < 3; ++slot)
            equip(bot, slot, hands.child(std::size_t(slot)), sides.child(std::size_t(slot)));
    });
    EXPECT_EQ(journal, (std::vector<std::string>{"0 holster", "1 holster", "2 holster", "3"}));
    GameObject& bot = object("Bot");
    // The axe was built active and left its slot before the pass came to it, so nothing switched
    // it off.
    EXPECT_TRUE(shown(bot, "RightHand", "Axe")) << "the replaced slot-2 objects keep their state";
    EXPECT_FALSE(shown(bot, "RightHand", "Knife"));
    EXPECT_TRUE(shown(bot, "RightHolster", "KnifeSide"));

    auto& inventory = component<Inventory>("Bot");
    // The journal showed slot 1 holstered, so the draw comes after the pass, and the rifle's two
    // objects have swapped states since.
    EXPECT_EQ(inventory.heldSlot, 1) << "the start draws slot 1";
    EXPECT_TRUE(shown(bot, "RightHand", "Rifle"));
    EXPECT_FALSE(shown(bot, "RightHolster", "RifleSide"));
    EXPECT_EQ(inventory.currentWeapon()->gameObject().name(), "Rifle");

    // Drawing one slot also puts the held one away: the rifle returns to its holster before the
    // knife shows in the hand.
    EXPECT_TRUE(inventory.draw(2));
    EXPECT_FALSE(shown(bot, "RightHand", "Rifle"));
    EXPECT_TRUE(shown(bot, "RightHolster", "RifleSide"));
    EXPECT_TRUE(shown(bot, "RightHand", "Knife"));
    EXPECT_FALSE(inventory.draw(3)) << "an empty slot cannot be drawn";
    EXPECT_EQ(inventory.heldSlot, 2);
}

// A person's character carrying a pistol in slot 0, a rifle in slot 1 and a knife in slot 3 (slot 2
// empty), and a target 10 m in front of it.
class Switching : public ArenaTest {
protected:
    // Slot 2 stays empty on purpose, so that numbers and steps have a gap to pass over. The names
    // and damages differ enough to tell from a result which weapon was used.
    void SetUp() override {
        start({}, [](Engine& e) {
            GameObject& player = buildCharacter(e, {.name = "Player"});
            GameObject& hands = *player.findChild("RightHand");
            GameObject& sides = *player.findChild("RightHolster");
            struct Carried {
                int slot;
                WeaponDef def;
            } carried[] = {{0, {.name = "Pistol", .damage = 5.0f, .spread = 0.0f}},
                           {1, {.name = "Rifle", .damage = 10.0f, .spread = 0.0f}},
                           {3, {.name = "Knife", .damage = 10.0f, .range = 2.0f, .magazine = 0}}};
            for (const Carried& each : carried)
                equip(player, each.slot, &buildWeapon(e, hands, each.def),
                      &e.createObject(each.def.name + "Side", &sides));
            buildCharacter(e, {.name = "Target", .side = 1, .position = {0.0f, 0.0f, -10.0f}});
        });
    }
    // These look the components up on each call, so they stay right even if the scene changes.
    // held() needs a weapon in the hand, as it dereferences the current one.
    Inventory& inventory() { return component<Inventory>("Player"); }
    std::string held() { return inventory().currentWeapon()->gameObject().name(); }
    Health& target() { return component<Health>("Target"); }
};

TEST_F(Switching, TheCarriedWeaponsAreNumberedFromTheStartSlotAndAStepGoesRoundThem) {
    // The start slot comes first and the others follow in rising order, so number 1 means slot 1,
    // number 2 means slot 0 and number 3 means slot 3.
    EXPECT_EQ(inventory().carriedSlots(), (std::vector<int>{1, 0, 3})) << "the empty slot is passed over";
    EXPECT_EQ(held(), "Rifle");
    // Each case goes on from the weapon the last one left. In the list rifle, pistol, knife, a
    // step of 1 from the knife wraps to the rifle, -1 wraps back to the knife, and 2 from there
    // lands on the pistol. Asking for the weapon already held, or for a fourth that is not
    // carried, returns false and changes nothing.
    struct Case {
        int number; // 0: a step
        int step;
        const char* held;
        bool switched;
    } cases[] = {{2, 0, "Pistol", true}, {2, 0, "Pistol", false}, {3, 0, "Knife", true}, {4, 0, "Knife", false},
                 {0, 1, "Rifle", true},  {0, -1, "Knife", true},  {0, 2, "Pistol", true}, {1, 0, "Rifle", true}};
    for (const Case& c : cases) {
        bool switched = c.number ? inventory().switchToNumber(c.number) : inventory().switchBy(c.step);
        EXPECT_EQ(switched, c.switched) << c.number << " " << c.step;
        EXPECT_EQ(held(), c.held) << c.number << " " << c.step;
    }
    GameObject& player = object("Player");
    EXPECT_TRUE(player.findChild("RightHand")->findChild("Rifle")->activeSelf());
    EXPECT_FALSE(player.findChild("RightHand")->findChild("Pistol")->activeSelf());
    EXPECT_TRUE(player.findChild("RightHolster")->findChild("PistolSide")->activeSelf()) << "the others holstered";
}

TEST_F(Switching, AWeaponSwitchedToFiresOnlyOnceItIsDrawnAndAReloadGoesOnInTheHolster) {
    auto& shooter = component<Character>("Player");
    // A point 10 m ahead and 0.35 m below the eyes, which puts it on the target's torso, where the
    // multiplier is 1 and the pistol's 5 points count in full.
    glm::vec3 aim = shooter.eyePosition() + glm::vec3(0.0f, -0.35f, -10.0f);
    ASSERT_TRUE(inventory().switchToNumber(2));
    Weapon& pistol = *inventory().currentWeapon();
    EXPECT_TRUE(inventory().drawing(engine_->time().time));
    EXPECT_FALSE(pistol.fire(shooter, aim).fired) << "still being drawn";
    // Half the draw time and then 0.6 of it add up to 1.1, so the first check falls inside the
    // draw and the second just after it.
    engine_->stepSeconds(double(inventory().drawSeconds) * 0.5);
    EXPECT_FALSE(pistol.fire(shooter, aim).fired);
    engine_->stepSeconds(double(inventory().drawSeconds) * 0.6);
    EXPECT_FALSE(inventory().drawing(engine_->time().time));
    EXPECT_TRUE(pistol.fire(shooter, aim).fired);
    EXPECT_FLOAT_EQ(target().health, 95.0f) << "the pistol's own damage";

    Weapon& rifle = *inventory().weaponIn(1);
    // Leaves a single round, so that one shot is enough to start the reload.
    rifle.ammo = 1;
    ASSERT_TRUE(inventory().switchTo(1));
    engine_->stepSeconds(double(inventory().drawSeconds) + 0.05);
    ASSERT_TRUE(rifle.fire(shooter, aim).fired); // its last round: the reload starts
    ASSERT_TRUE(rifle.reloading(engine_->time().time));
    // Puts the rifle away in the middle of its reload. The reload is measured against the engine's
    // clock, so it runs out although the rifle is no longer in the hand.
    inventory().switchTo(0);
    engine_->stepSeconds(double(rifle.def().reloadSeconds) + 0.05);
    EXPECT_FALSE(rifle.reloading(engine_->time().time)) << "the holstered rifle reloaded meanwhile";
}

TEST_F(Switching, TheMoveCommandsNumberKeysAndStepsSwitchTheWeaponOfAPersonsCharacter) {
    Input& input = engine_->input();
    input.setKey("3", true);
    engine_->step();
    EXPECT_EQ(held(), "Knife");
    // Released before the step command is held, so the key cannot call the knife back.
    input.setKey("3", false);
    MoveCommand step;
    step.weaponStep = 1;
    // A held command acts again on each frame, so two engine steps move two places: knife to
    // rifle, then rifle to pistol.
    input.holdCommand(step);
    engine_->step();
    EXPECT_EQ(held(), "Rifle") << "one step on from the knife, round the list";
    engine_->step();
    EXPECT_EQ(held(), "Pistol");
    // An empty command ends the stepping, which leaves the number key alone to choose the weapon.
    input.holdCommand({});
    input.setKey("1", true);
    engine_->step();
    EXPECT_EQ(held(), "Rifle");
}

TEST_F(Switching, AKnifeSwingStrikesThePartNearestItsLineWithinReachThroughTheHitHook) {
    std::vector<std::string> struck;
    // Records the part and then calls handleHit(), the default handling that applies the part's
    // multiplier, so the health falls as it would without a hook.
    characterHooks().bodyPartHit = [&](BodyPart& part, Hit& hit) {
        struck.push_back(part.gameObject().name());
        part.handleHit(hit);
    };
    auto& swinger = component<Character>("Player");
    ASSERT_TRUE(inventory().switchToNumber(3));
    Weapon& knife = *inventory().currentWeapon();
    ASSERT_TRUE(knife.blade());
    engine_->stepSeconds(1.0);
    // Waits a second so the previous swing's interval is over, then aims 2 m ahead at the given
    // height above the feet. The aim follows the way the character faces, so turning it turns the
    // swing.
    auto swingAt = [&](float height) {
        engine_->stepSeconds(1.0);
        glm::vec3 at = swinger.position() + swinger.forward() * 2.0f + glm::vec3(0.0f, height, 0.0f);
        return knife.fire(swinger, at);
    };
    ShotResult far = swingAt(1.5f);
    EXPECT_TRUE(far.fired) << "a swing at the air is still a swing";
    EXPECT_EQ(far.part, nullptr) << "the target stands 10 m away";

    // About 1.43 m away and so within the knife's reach of 2 m, but 0.3 m to the side of the line.
    // The swing strikes the part nearest that line, so the aim need not run through the body's
    // middle.
    component<Character>("Target").gameObject().transform().localPosition = {0.3f, 0.0f, -1.4f};
    engine_->step();
    // Health runs on from 100: 20 off for the head, 10 for the torso and 7.5 for the legs. The
    // earlier swing at the air took nothing.
    struct Case {
        float height; // of the point the swing goes towards
        const char* part;
        float healthAfter;
    } cases[] = {{1.65f, "Head", 80.0f}, {1.1f, "Torso", 70.0f}, {0.3f, "Legs", 62.5f}};
    for (const Case& c : cases) {
        ShotResult swing = swingAt(c.height);
        ASSERT_NE(swing.part, nullptr) << c.part;
        EXPECT_EQ(swing.part->gameObject().name(), c.part);
        EXPECT_FLOAT_EQ(target().health, c.healthAfter) << "the part's multiplier, through the hook";
    }
    EXPECT_EQ(struck, (std::vector<std::string>{"Head", "Torso", "Legs"}));
    EXPECT_EQ(target().lastAttacker, "Player");

    swinger.setYaw(180.0f); // turned away: the target is behind
    EXPECT_EQ(swingAt(1.1f).part, nullptr);
}

TEST_F(Switching, AKnifeSwingSparesAnAllyAndWhatStandsBehindCover) {
    auto& swinger = component<Character>("Player");
    ASSERT_TRUE(inventory().switchToNumber(3));
    Weapon& knife = *inventory().currentWeapon();
    GameObject& target = object("Target");
    target.transform().localPosition = {0.0f, 0.0f, -1.5f};
    auto& targetCharacter = component<Character>("Target");
    // Sides are compared when the swing is made, so changing this field on a living character is
    // enough to make it an ally, and below an enemy again.
    targetCharacter.side = swinger.side;
    engine_->stepSeconds(1.0);
    glm::vec3 at = swinger.position() + glm::vec3(0.0f, 1.1f, -2.0f);
    EXPECT_EQ(knife.fire(swinger, at).part, nullptr) << "an ally";
    targetCharacter.side = 1;
    engine_->stepSeconds(1.0);
    EXPECT_NE(knife.fire(swinger, at).part, nullptr) << "the same place, an enemy";

    // A screen 2 m wide and 2 m high, halfway between the swinger at z = 0 and the target at z =
    // -1.5. The target is still in reach, so only the cover can stop the swing.
    addBox(*engine_, object("Arena"), {"Screen", {0.0f, 1.0f, -0.75f}, {1.0f, 1.0f, 0.05f}, 0.0f, BoxKind::Cover});
    // The arena was already built in start(), so a box added later has to be taken in by a rebuild
    // before it can stop anything.
    component<Arena>("Arena").rebuild();
    engine_->stepSeconds(1.0);
    EXPECT_EQ(knife.fire(swinger, at).part, nullptr) << "behind a screen of cover";
}

TEST_F(InventoryPass, AChangeOfTheHeldSlotIsHeardAsADrawOnceButNotTheWeaponACharacterStartsWith) {
    start({}, [](Engine& e) {
        GameObject& bot = buildCharacter(e, {.name = "Bot"});
        // The slots have no holster copy, so a switch here changes only the objects in the hand.
        for (int slot = 0; slot < 2; ++slot)
            equip(bot, slot, &buildWeapon(e, *bot.findChild("RightHand"), {.name = slot == 0 ? "Pistol" : "Rifle"}),
                  nullptr);
    });
    // Counts the "draw" clips since the last call and clears the recording, so each expectation
    // below covers only its own change.
    auto draws = [&] {
        int count = 0;
        for (const auto& each : audioSystem(*engine_).recording().takeNew()) count += each.clip == "draw";
        return count;
    };
    engine_->step();
    EXPECT_EQ(draws(), 0) << "the start's weapon is in the hand already";
    auto& inventory = component<Inventory>("Bot");
    ASSERT_TRUE(inventory.draw(0));
    // Three frames rather than one, to show that the sound comes with the change and does not
    // repeat while the slot stays the same.
    engine_->stepFrames(3);
    EXPECT_EQ(draws(), 1);
    // Writing the field calls no method of the inventory, so the sound has to come from the next
    // frame noticing that the held slot is a different one.
    inventory.heldSlot = 1; // switched by code that writes the slot itself
    engine_->step();
    EXPECT_EQ(draws(), 1);
    inventory.holster();
    engine_->step();
    EXPECT_EQ(draws(), 0) << "holstering draws nothing";
}

} // namespace
