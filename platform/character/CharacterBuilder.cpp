/*
 * Builds object trees for characters, weapons and arenas by creating objects through the engine,
 * adding components and filling in their fields. A character comes out with an inventory of empty
 * slots. Its weapons follow in separate steps: buildWeapon makes one under a given parent, and
 * equip then records the hand and holster objects in a slot. An arena is one root with its floor,
 * walls and cover added as boxes in the root's own space.
 */
#include "platform/character/CharacterBuilder.h"

#include "platform/character/Arena.h"
#include "platform/character/AutoplayBrain.h"
#include "platform/character/BodyPart.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/character/ShooterInput.h"
#include "platform/character/Weapon.h"
#include "platform/core/Engine.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine::character {

namespace {
struct PartLayout {
    const char* name;
    float height; // of the capsule's centre above the feet
    float radius;
    float halfHeight;
};
// The order matters: buildCharacter pairs these rows by index with its array of multipliers, so a
// row added or moved here needs the same change there.
constexpr PartLayout partLayouts[] = {
    {"Head", 1.65f, 0.15f, 0.05f},
    {"Torso", 1.15f, 0.25f, 0.2f},
    {"Legs", 0.45f, 0.2f, 0.3f},
};

glm::quat yawTurn(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }
} // namespace

GameObject& buildCharacter(Engine& engine, const CharacterSetup& setup, GameObject* parent) {
    GameObject& root = engine.createObject(setup.name, parent);
    root.transform().localPosition = setup.position;
    root.transform().localRotation = yawTurn(setup.yawDegrees);

    auto& character = root.addComponent<Character>();
    character.side = setup.side;
    // An explicit 0 counts as set and keeps the body even for a bot; only an unset value falls
    // back to the default by brain.
    character.bodyRemovalSeconds = setup.bodyRemovalSeconds.value_or(setup.brain == BrainKind::Bot ? 10.0f : 0.0f);
    auto& health = root.addComponent<Health>();
    health.maxHealth = health.health = setup.maxHealth;
    auto& inventory = root.addComponent<Inventory>();
    // A negative count becomes 0 first, since the cast to an unsigned size would turn it into a
    // huge one.
    inventory.slots.resize(std::size_t(std::max(setup.slotCount, 0)));
    if (setup.brain != BrainKind::Bot) root.addComponent<ShooterInput>();
    if (setup.brain == BrainKind::Bot) root.addComponent<BotBrain>();
    // An autoplay character carries ShooterInput as well, and its brain is added even when
    // switched off, so it can be enabled later.
    if (setup.brain == BrainKind::Autoplay) root.addComponent<AutoplayBrain>().setEnabled(setup.autoplayEnabled);

    const float multipliers[] = {setup.headMultiplier, setup.torsoMultiplier, setup.legsMultiplier};
    for (std::size_t i = 0; i < std::size(partLayouts); ++i) {
        GameObject& object = engine.createObject(partLayouts[i].name, &root);
        object.transform().localPosition = {0.0f, partLayouts[i].height, 0.0f};
        auto& part = object.addComponent<BodyPart>();
        part.damageMultiplier = multipliers[i];
        part.radius = partLayouts[i].radius;
        part.halfHeight = partLayouts[i].halfHeight;
    }
    // At yaw 0 a character looks along -z, so this is 0.3 to the right, 0.3 ahead and 1.2 above
    // the feet.
    engine.createObject("RightHand", &root).transform().localPosition = {0.3f, 1.2f, -0.3f};
    engine.createObject("RightHolster", &root).transform().localPosition = {0.25f, 0.9f, 0.0f};
    return root;
}

GameObject& buildWeapon(Engine& engine, GameObject& parent, const WeaponDef& def) {
    return buildWeapon(engine, parent, std::make_shared<const WeaponDef>(def));
}

GameObject& buildWeapon(Engine& engine, GameObject& parent, std::shared_ptr<const WeaponDef> def) {
    // A null definition still gives an object, named as a default WeaponDef is. The name is read
    // here, before def is moved from on the next line.
    auto& weapon = engine.createObject(def ? def->name : WeaponDef{}.name, &parent).addComponent<Weapon>();
    weapon.setDef(std::move(def));
    return weapon.gameObject();
}

void equip(GameObject& character, int slot, GameObject* hand, GameObject* holster) {
    auto* inventory = character.getComponent<Inventory>();
    if (!inventory || slot < 0) return;
    // Slots skipped by the growth stay empty: with 4 slots, equipping slot 5 makes 6 and leaves
    // slot 4 unfilled.
    if (slot >= inventory->slotCount()) inventory->slots.resize(std::size_t(slot) + 1);
    inventory->slots[std::size_t(slot)] = WeaponSlot{hand, holster};
}

GameObject& addBox(Engine& engine, GameObject& parent, const BoxSetup& setup) {
    GameObject& object = engine.createObject(setup.name, &parent);
    object.transform().localPosition = setup.center;
    object.transform().localRotation = yawTurn(setup.yawDegrees);
    auto& box = object.addComponent<StaticBox>();
    box.halfExtents = setup.halfExtents;
    box.kind = setup.kind;
    return object;
}

GameObject& buildArena(Engine& engine, const ArenaSetup& setup, GameObject* parent) {
    GameObject& root = engine.createObject(setup.name, parent);
    root.addComponent<Arena>();
    // thick is half the walls' thickness. With halfWidth 20 the east wall is centred at 20.25 and
    // spans 20 to 20.5, so the inner space keeps its full width.
    float wallHalf = setup.wallHeight * 0.5f, thick = 0.25f;
    float w = setup.halfWidth, d = setup.halfDepth;
    addBox(engine, root, {"Floor", {0.0f, -0.25f, 0.0f}, {w + thick * 2, 0.25f, d + thick * 2}, 0.0f, BoxKind::Floor});
    // The north and south walls run thick * 2 past the inner width at both ends to close the
    // corners; the east and west walls fit between them.
    addBox(engine, root,
           {"WallNorth", {0.0f, wallHalf, -d - thick}, {w + thick * 2, wallHalf, thick}, 0.0f, BoxKind::Wall});
    addBox(engine, root,
           {"WallSouth", {0.0f, wallHalf, d + thick}, {w + thick * 2, wallHalf, thick}, 0.0f, BoxKind::Wall});
    addBox(engine, root, {"WallEast", {w + thick, wallHalf, 0.0f}, {thick, wallHalf, d}, 0.0f, BoxKind::Wall});
    addBox(engine, root, {"WallWest", {-w - thick, wallHalf, 0.0f}, {thick, wallHalf, d}, 0.0f, BoxKind::Wall});
    for (const BoxSetup& cover : setup.cover) addBox(engine, root, cover);
    return root;
}

} // namespace engine::character
