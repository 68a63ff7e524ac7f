// A character's weapon slots. Each slot has a right-hand object (the weapon held in the hand) and a
// right holster object (the weapon worn on the body); drawing a slot shows its hand object and hides
// its holster, holstering does the opposite. When the inventory wakes, its wake pass goes over the
// slots in order, hiding hand objects and showing holsters (but for the slot held), with the game's
// hook called after each slot.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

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

    // Draws a slot (holstering the one held); false, changing nothing, for a slot without a weapon.
    bool draw(int slot);
    void holster();
    // The Weapon on the held slot's hand object (searched below it too), or null.
    Weapon* currentWeapon() const;
    Weapon* weaponIn(int slot) const;
    int slotCount() const { return int(slots.size()); }

    void describe(Fields& fields) const override;

protected:
    void awake() override;
    void start() override;

private:
    void wakePass();
};

} // namespace engine::character
