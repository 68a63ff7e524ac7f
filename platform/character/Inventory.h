// A character's weapon slots. Each slot has a right-hand object (the weapon held in the hand) and a
// right holster object (the weapon worn on the body); drawing a slot shows its hand object and hides
// its holster, holstering does the opposite. When the inventory wakes, its wake pass goes over the
// slots in order, hiding hand objects and showing holsters (but for the slot held), with the game's
// hook called after each slot. In play a weapon is switched to by its number among the carried ones
// (or a step from the held one); the weapon taken in hand fires or swings only once drawSeconds of
// game time have passed.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <algorithm>
#include <vector>

namespace engine::character {

class Weapon;

struct WeaponSlot {
    Ref<GameObject> rightHand;    // shown while the slot is held; carries the slot's Weapon
    Ref<GameObject> rightHolster; // shown while the slot is not held
};

class Inventory : public Behaviour {
public:
    static constexpr int defaultSlotCount = 4;

    std::vector<WeaponSlot> slots = std::vector<WeaponSlot>(defaultSlotCount);
    int heldSlot = -1; // the slot in the hand; -1 none
    int startSlot = 1; // drawn at start when it has a weapon, else the first slot that has one
    float drawSeconds = 0.35f; // game time from a switch to the first shot or swing of the weapon drawn

    // Draws a slot (holstering the one held); false, changing nothing, for a slot without a weapon.
    bool draw(int slot);
    // The slots that hold a weapon, in the order they are numbered for a switch: the start slot's
    // first, then the others in slot order (a distinct weapon each: a slot whose weapon an earlier
    // one holds already is left out).
    std::vector<int> carriedSlots() const;
    // A switch in play: draws the slot and holds its weapon's fire for drawSeconds. False, changing
    // nothing, for a slot without a weapon or the slot held already.
    bool switchTo(int slot);
    // Switches to the carried weapon of this number, from 1 (see carriedSlots).
    bool switchToNumber(int number);
    // Switches to the carried weapon `steps` after the held one (before it when negative), round the list.
    bool switchBy(int steps);
    // Whether the weapon switched to last is still being drawn at game time `now`.
    bool drawing(double now) const { return now + 1e-6 < drawnAt_; }
    // How far that draw has come at `now`, 0 to 1; 1 once it is done.
    float drawProgress(double now) const {
        if (!drawing(now) || drawSeconds <= 0.0f) return 1.0f;
        return std::clamp(1.0f - float(drawnAt_ - now) / drawSeconds, 0.0f, 1.0f);
    }
    void holster();
    // The Weapon on the held slot's hand object (searched below it too), or null.
    Weapon* currentWeapon() const;
    Weapon* weaponIn(int slot) const;
    int slotCount() const { return int(slots.size()); }

    void describe(Fields& fields) const override;

protected:
    void awake() override;
    void start() override;
    // A held slot changed since the last frame, by whatever code switched it, sounds a "draw".
    void update() override;

private:
    void wakePass();

    double drawnAt_ = 0.0; // game time the weapon switched to last is ready
    int heardSlot_ = -1; // the held slot the last "draw" (or the start) was heard with

    // The held slot's weapon as last looked up, for that slot, hand object and the hand's tree.
    mutable Weapon* heldWeapon_ = nullptr;
    mutable const GameObject* heldHand_ = nullptr;
    mutable int heldFor_ = -1;
    mutable std::uint32_t heldVersion_ = 0;
};

} // namespace engine::character
