#include "platform/character/Inventory.h"

#include "platform/audio/AudioSystem.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

#include <algorithm>

namespace engine::character {

namespace {
void show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.get()) target->setActive(shown);
}
} // namespace

void Inventory::awake() { wakePass(); }

// Each slot in order: its hand object hidden and its holster shown (the held slot the other way
// round), then the game's hook for that slot, which may refill later slots before they are passed.
void Inventory::wakePass() {
    for (int slot = 0; slot < slotCount(); ++slot) {
        // Compared afresh for each slot, so a hook that changes heldSlot affects the slots still
        // to come.
        bool held = slot == heldSlot;
        show(slots[std::size_t(slot)].rightHand, held);
        show(slots[std::size_t(slot)].rightHolster, !held);
        if (auto& hook = characterHooks().inventoryAfterSlot) hook(*this, slot);
    }
}

void Inventory::start() {
    if (heldSlot < 0 && !draw(startSlot))
        for (int slot = 0; slot < slotCount(); ++slot)
            if (draw(slot)) break;
    heardSlot_ = heldSlot; // the weapon a character starts with is in its hand already
}

void Inventory::update() {
    if (heldSlot == heardSlot_) return;
    heardSlot_ = heldSlot;
    if (heldSlot < 0) return;
    auto* character = gameObject().getComponent<Character>();
    if (character && !character->alive()) return;
    glm::vec3 at = character ? character->eyePosition() : gameObject().transform().localPosition;
    audioSystem(engine()).playAt("draw", engine().time().time, at);
}

bool Inventory::draw(int slot) {
    if (!weaponIn(slot)) return false;
    // Must come before heldSlot changes, since holster() works on the slot heldSlot names.
    holster();
    heldSlot = slot;
    show(slots[std::size_t(slot)].rightHand, true);
    show(slots[std::size_t(slot)].rightHolster, false);
    return true;
}

std::vector<int> Inventory::carriedSlots() const {
    std::vector<int> carried;
    std::vector<const Weapon*> weapons;
    auto take = [&](int slot) {
        const Weapon* weapon = weaponIn(slot);
        if (!weapon || std::find(weapons.begin(), weapons.end(), weapon) != weapons.end()) return;
        carried.push_back(slot);
        weapons.push_back(weapon);
    };
    take(startSlot);
    for (int slot = 0; slot < slotCount(); ++slot)
        if (slot != startSlot) take(slot);
    return carried;
}

bool Inventory::switchTo(int slot) {
    if (slot == heldSlot || !draw(slot)) return false;
    double now = engine().time().time;
    drawnAt_ = now + double(drawSeconds);
    currentWeapon()->holdFireUntil(drawnAt_);
    return true;
}

bool Inventory::switchToNumber(int number) {
    std::vector<int> carried = carriedSlots();
    if (number < 1 || number > int(carried.size())) return false;
    return switchTo(carried[std::size_t(number - 1)]);
}

bool Inventory::switchBy(int steps) {
    std::vector<int> carried = carriedSlots();
    if (steps == 0 || carried.empty()) return false;
    int count = int(carried.size());
    auto held = std::find(carried.begin(), carried.end(), heldSlot);
    int from = held == carried.end() ? 0 : int(held - carried.begin());
    return switchTo(carried[std::size_t(((from + steps) % count + count) % count)]);
}

void Inventory::holster() {
    // Empty hands, or an index past the slots, leave everything as it is.
    if (heldSlot < 0 || heldSlot >= slotCount()) return;
    show(slots[std::size_t(heldSlot)].rightHand, false);
    show(slots[std::size_t(heldSlot)].rightHolster, true);
    heldSlot = -1;
}

Weapon* Inventory::weaponIn(int slot) const {
    if (slot < 0 || slot >= slotCount()) return nullptr;
    GameObject* hand = slots[std::size_t(slot)].rightHand.get();
    return hand ? hand->getComponentInChildren<Weapon>(true) : nullptr;
}

// A bot asks every frame it may fire: the search below the hand is made again only once the held
// slot, its hand object or the hand's tree changed (an object made, moved or destroyed in it, a
// component added), which is all it can find a different weapon after.
Weapon* Inventory::currentWeapon() const {
    const GameObject* hand =
        heldSlot >= 0 && heldSlot < slotCount() ? slots[std::size_t(heldSlot)].rightHand.get() : nullptr;
    const std::uint32_t version = hand ? hand->treeStamp() : 0;
    if (hand != heldHand_ || heldSlot != heldFor_ || version != heldVersion_) {
        heldWeapon_ = weaponIn(heldSlot);
        heldHand_ = hand;
        heldFor_ = heldSlot;
        heldVersion_ = version;
    }
    return heldWeapon_;
}

void Inventory::describe(Fields& fields) const {
    nlohmann::json list = nlohmann::json::array();
    for (const WeaponSlot& slot : slots)
        list.push_back(
            {{"rightHand", fields.encode(slot.rightHand)}, {"rightHolster", fields.encode(slot.rightHolster)}});
    fields.add("heldSlot", heldSlot)
        .add("slots", list)
        .add("carriedSlots", nlohmann::json(carriedSlots()))
        .add("drawSeconds", drawSeconds)
        .add("drawing", drawing(engine().time().time));
}

} // namespace engine::character
