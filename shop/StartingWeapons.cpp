// The starting weapons of the player and of the bots.
#include "shop/StartingWeapons.h"

#include "platform/character/Inventory.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "profile/ProfileKeys.h"

namespace shop {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::character::Inventory;

// A bot's draw for one slot: child r of the hand list and of the holster list, the holster shown.
void takeRandom(engine::Engine& engine, Inventory& inventory, int slot, const Ref<GameObject>& list,
                const Ref<GameObject>& side, int choices) {
    // One draw serves both lists, so hand and holster objects come from the same position; with 4
    // choices r is 0 to 3.
    int r = engine.random().range(0, choices);
    GameObject* hand = list ? list->child(std::size_t(r)) : nullptr;
    GameObject* holster = side ? side->child(std::size_t(r)) : nullptr;
    // Both objects must be found before the slot is touched: a missing or short list leaves the
    // slot as it was, not half filled.
    if (!hand || !holster) {
        engine.reportError("StartingWeapons: a bot's weapon lists need " + std::to_string(choices) + " entries");
        return;
    }
    inventory.slots[std::size_t(slot)].rightHand = hand;
    inventory.slots[std::size_t(slot)].rightHolster = holster;
    holster->setActive(true);
}

// The player's equipped weapon of one category into a slot; every other one of the category hidden.
void takeEquipped(Inventory& inventory, int slot, const Ref<GameObject>& list, const Ref<GameObject>& side,
                  int equipped) {
    // Written only when equipped matches a child. An index outside the list hides all the children
    // and leaves the slot's earlier objects in place.
    auto& into = inventory.slots[std::size_t(slot)];
    if (list)
        for (std::size_t i = 0; i < list->childCount(); ++i) {
            // The equipped hand object is stored with its active state unchanged, while the
            // holster below is switched on explicitly.
            if (int(i) == equipped) into.rightHand = list->child(i);
            else list->child(i)->setActive(false);
        }
    if (side)
        for (std::size_t i = 0; i < side->childCount(); ++i) {
            GameObject* holster = side->child(i);
            holster->setActive(int(i) == equipped);
            if (int(i) == equipped) into.rightHolster = holster;
        }
}

} // namespace

// Counts the calls of the wake pass and acts on exact counts, so each hand-out happens once as
// cont goes up. A bot gets its weapons on the second call, the player on the fourth.
void StartingWeapons::afterSlot(Inventory& inventory) {
    if (cont == 0 && Player) readEquipped(); // before the pass gives out any weapon
    ++cont;
    if (cont == 2 && !Player) giveRandomWeapons(inventory);
    if (cont == 4 && Player) giveEquippedWeapons(inventory);
}

// Runs on the first call, while the indexes are used on the fourth; a key written in between does
// not change what is given.
void StartingWeapons::readEquipped() {
    auto& settings = engine().settings();
    PistolAtiva = settings.getInt(profile::keys::PISTOLATIVA);
    RifleAtiva = settings.getInt(profile::keys::RIFLEATIVA);
    KnifeAtiva = settings.getInt(profile::keys::KNIFEATIVA);
}

void StartingWeapons::giveRandomWeapons(Inventory& inventory) {
    // The knife goes into slot 2, so three slots are needed; with fewer, no slot is filled at all.
    if (inventory.slotCount() < 3) return;
    takeRandom(engine(), inventory, 0, PistolList, PistolSide, botPistols);
    takeRandom(engine(), inventory, 1, RifleList, RifleSide, botRifles);
    takeRandom(engine(), inventory, 2, KnifeList, KnifeSide, botKnives);
}

void StartingWeapons::giveEquippedWeapons(Inventory& inventory) {
    // The player's knife goes into slot 3, so four slots are needed. Slot 2 is left untouched.
    if (inventory.slotCount() < 4) return;
    takeEquipped(inventory, 0, PistolList, PistolSide, PistolAtiva);
    takeEquipped(inventory, 1, RifleList, RifleSide, RifleAtiva);
    takeEquipped(inventory, 3, KnifeList, KnifeSide, KnifeAtiva);
}

void StartingWeapons::describe(engine::Fields& fields) const {
    fields.add("PistolList", PistolList)
        .add("PistolSide", PistolSide)
        .add("RifleList", RifleList)
        .add("RifleSide", RifleSide)
        .add("KnifeList", KnifeList)
        .add("KnifeSide", KnifeSide)
        .add("PistolAtiva", PistolAtiva)
        .add("RifleAtiva", RifleAtiva)
        .add("KnifeAtiva", KnifeAtiva)
        .add("cont", cont)
        .add("Player", Player);
}

} // namespace shop
