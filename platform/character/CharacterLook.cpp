/*
 * Works out a figure's look and pose afresh from the character's components at each call, keeping
 * no state between calls. Timed effects are computed from the difference between `now` and a
 * stored event time, so both must come from the same clock.
 */
#include "platform/character/CharacterLook.h"

#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/character/ShooterInput.h"
#include "platform/character/Weapon.h"
#include "platform/core/GameObject.h"
#include "platform/render/ItemModel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::character {

namespace {

const std::array<glm::vec4, 4> sideColours{glm::vec4(0.2f, 0.5f, 1.0f, 1), glm::vec4(0.9f, 0.25f, 0.2f, 1),
                                           glm::vec4(0.95f, 0.75f, 0.15f, 1), glm::vec4(0.65f, 0.35f, 0.9f, 1)};

// Weapons are held, not worn: they reach the figure through the inventory's current weapon.
bool worn(ItemSlot slot) { return slot != ItemSlot::Pistol && slot != ItemSlot::Rifle && slot != ItemSlot::Knife; }

const Weapon* heldWeapon(const Character& character) {
    auto* inventory = character.gameObject().getComponent<Inventory>();
    return inventory ? inventory->currentWeapon() : nullptr;
}

} // namespace

// Sides out of range take the nearest colour: -1 gets the first, 7 the fourth.
glm::vec4 sideColour(int side) { return sideColours[std::size_t(std::clamp(side, 0, int(sideColours.size()) - 1))]; }

FigureLook characterLook(const Character& character, const glm::vec4& sideColour) {
    FigureLook look;
    look.outfit = sideColour * glm::vec4(0.75f, 0.75f, 0.75f, 1.0f);
    if (const GameObject* wardrobe = character.gameObject().findChild("Wardrobe"))
        for (auto& item : wardrobe->children())
            if (auto* model = item->getComponent<ItemModel>(); model && item->activeSelf() && worn(model->slot))
                model->dress(look);
    // Set after dressing, so no worn model can replace the side's colour here.
    look.band = sideColour;
    if (const Weapon* weapon = heldWeapon(character))
        if (const auto* model = weapon->gameObject().getComponent<ItemModel>()) look.held = model->weapon();
    return look;
}

FigurePose characterPose(const Character& character, double now) {
    FigurePose pose;
    pose.walking = character.moving() && character.alive() ? 1.0f : 0.0f;
    // Wrapped to one turn in double precision before narrowing, so the stride stays smooth when
    // `now` is large.
    pose.stride = float(std::fmod(now * 9.0, 2.0 * 3.14159265358979));
    // A negative time means no shot yet. The kick fades evenly over 0.12 s: 0.03 s after a shot it
    // is 0.75.
    if (const Weapon* weapon = heldWeapon(character); weapon && weapon->lastShotTime() >= 0.0)
        pose.kick = float(std::clamp(1.0 - (now - weapon->lastShotTime()) / 0.12, 0.0, 1.0));
    auto* health = character.gameObject().getComponent<Health>();
    // The fall takes half a second and then holds at 1; after 0.25 s it is 0.5.
    if (health && health->dead) pose.fallen = float(std::clamp((now - health->deathTime()) / 0.5, 0.0, 1.0));
    if (auto* input = character.gameObject().getComponent<ShooterInput>())
        pose.aimPitch = std::clamp(input->pitch, -40.0f, 40.0f);
    return pose;
}

} // namespace engine::character
