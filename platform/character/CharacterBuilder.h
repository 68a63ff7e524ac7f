// Helpers for scene code: a character's object tree, a weapon on a hand object, and an arena of
// floor, walls and cover boxes.
//
// A character built here is a root object named setup.name carrying Character, Health, Inventory,
// ShooterInput and (as asked) a brain, with the children
//   "Head", "Torso", "Legs"    body parts (damage multipliers 2, 1 and 0.75 unless set)
//   "RightHand"               the holder of the weapons' hand objects
//   "RightHolster"            the holder of the weapons' holster objects
#pragma once

#include "platform/character/StaticBox.h"
#include "platform/character/WeaponDef.h"
#include "platform/core/GameObject.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::character {

enum class BrainKind { None, Bot, Autoplay };

struct CharacterSetup {
    std::string name = "Character";
    int side = 0;
    glm::vec3 position{0.0f};
    float yawDegrees = 0.0f;
    float maxHealth = 100.0f;
    BrainKind brain = BrainKind::None;
    bool autoplayEnabled = true; // an autoplay brain starts switched on
    int slotCount = 4;
    // Game time after which a dead character's object is removed; 0 keeps it. Unset: 10 s for a
    // bot, kept for every other character (the player's).
    std::optional<float> bodyRemovalSeconds = std::nullopt;
    float headMultiplier = 2.0f;
    float torsoMultiplier = 1.0f;
    float legsMultiplier = 0.75f;
};

GameObject& buildCharacter(Engine& engine, const CharacterSetup& setup, GameObject* parent = nullptr);

// An object named def.name under `parent` carrying a Weapon that holds the definition: a copy of
// it, or the one shared by every copy of the item.
GameObject& buildWeapon(Engine& engine, GameObject& parent, const WeaponDef& def);
GameObject& buildWeapon(Engine& engine, GameObject& parent, std::shared_ptr<const WeaponDef> def);
// Puts a hand object and a holster object in a slot of the character's inventory (growing the slots
// when needed). Either may be null.
void equip(GameObject& character, int slot, GameObject* hand, GameObject* holster);

struct BoxSetup {
    std::string name = "Box";
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    float yawDegrees = 0.0f;
    BoxKind kind = BoxKind::Cover;
};

struct ArenaSetup {
    std::string name = "Arena";
    float halfWidth = 20.0f; // along x
    float halfDepth = 20.0f; // along z
    float wallHeight = 3.0f;
    std::vector<BoxSetup> cover;
};

// The arena's root object (carrying Arena) with a floor "Floor" (top at height 0), four walls
// "WallNorth", "WallSouth", "WallEast", "WallWest" and the cover boxes, all children.
GameObject& buildArena(Engine& engine, const ArenaSetup& setup, GameObject* parent = nullptr);
GameObject& addBox(Engine& engine, GameObject& parent, const BoxSetup& setup);

} // namespace engine::character
