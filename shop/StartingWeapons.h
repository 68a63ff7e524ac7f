// The game's fields on a character's inventory: the hand and holster objects of every weapon of
// the three weapon categories, the equipped indexes and the counter of the wake pass. When the
// inventory wakes, the player's character takes its equipped pistol, rifle and knife into slots 0,
// 1 and 3, and a bot a random pistol, rifle and knife into slots 0, 1 and 2.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace engine::character {
class Inventory;
}

namespace shop {

class StartingWeapons : public engine::Behaviour {
public:
    // A bot draws among the first 11 pistols, 32 rifles and 4 knives.
    static constexpr int botPistols = 11;
    static constexpr int botRifles = 32;
    static constexpr int botKnives = 4;

    engine::Ref<engine::GameObject> PistolList; // hand objects, child n is pistol n
    engine::Ref<engine::GameObject> PistolSide; // holster objects, same order
    engine::Ref<engine::GameObject> RifleList;
    engine::Ref<engine::GameObject> RifleSide;
    engine::Ref<engine::GameObject> KnifeList;
    engine::Ref<engine::GameObject> KnifeSide;
    std::int32_t PistolAtiva = 0; // equipped indexes, read for the player only
    std::int32_t RifleAtiva = 0;
    std::int32_t KnifeAtiva = 0;
    std::int32_t cont = 0; // slots passed by the wake pass
    bool Player = false;   // authored: true on the player's character

    // Called by the inventory's wake pass after each slot.
    void afterSlot(engine::character::Inventory& inventory);

    void describe(engine::Fields& fields) const override;

private:
    void readEquipped();
    void giveRandomWeapons(engine::character::Inventory& inventory);
    void giveEquippedWeapons(engine::character::Inventory& inventory);
};

} // namespace shop
