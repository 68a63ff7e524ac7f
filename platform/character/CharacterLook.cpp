/*
 * Turns a character's present state into the two values its figure is drawn from: a look (colours,
 * clothes, weapons) and a motion (movement, aim and short effects). Both are worked out afresh
 * from the components at each call, and nothing is kept between calls. Effects are timed by
 * comparing moments stored in the weapon and the health with the caller's now, so these must share
 * one clock.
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
#include <optional>

namespace engine::character {

namespace {

const std::array<glm::vec4, 4> sideColours{glm::vec4(0.2f, 0.5f, 1.0f, 1), glm::vec4(0.9f, 0.25f, 0.2f, 1),
                                           glm::vec4(0.95f, 0.75f, 0.15f, 1), glm::vec4(0.65f, 0.35f, 0.9f, 1)};

// Tells clothes from weapons by exclusion: a new weapon slot would be worn as clothing unless it
// is added here.
bool worn(ItemSlot slot) { return slot != ItemSlot::Pistol && slot != ItemSlot::Rifle && slot != ItemSlot::Knife; }

const Weapon* heldWeapon(const Character& character) {
    auto* inventory = character.gameObject().getComponent<Inventory>();
    return inventory ? inventory->currentWeapon() : nullptr;
}

std::optional<FigureWeapon> weaponModel(const Weapon& weapon) {
    const auto* model = weapon.gameObject().getComponent<ItemModel>();
    return model ? model->weapon() : std::nullopt;
}

// How far into the `span` seconds from `at` it is, 0 to 1; nothing outside them.
std::optional<float> within(double now, double at, double span) {
    // A negative start yields nothing. With a start of 10 and a span of 0.4, a now of 10.1 gives
    // 0.25.
    if (at < 0.0 || now < at || now >= at + span) return std::nullopt;
    return float((now - at) / span);
}

constexpr double kickSeconds = 0.12, swingSeconds = 0.4, flinchSeconds = 0.3, fallSeconds = 0.5;

} // namespace

// Sides out of range take the nearest end: -1 gets the first colour, 7 the last.
glm::vec4 sideColour(int side) { return sideColours[std::size_t(std::clamp(side, 0, int(sideColours.size()) - 1))]; }

FigureLook characterLook(const Character& character, const glm::vec4& sideColour) {
    FigureLook look;
    look.outfit = sideColour * glm::vec4(0.75f, 0.75f, 0.75f, 1.0f);
    if (const GameObject* wardrobe = character.gameObject().findChild("Wardrobe"))
        for (auto& item : wardrobe->children())
            if (auto* model = item->getComponent<ItemModel>(); model && item->activeSelf() && worn(model->look().slot))
                model->dress(look);
    // Set after the wardrobe has dressed the look, so no item's colours can replace the side's
    // here.
    look.band = sideColour;
    auto* inventory = character.gameObject().getComponent<Inventory>();
    if (!inventory) return look;
    // Carried weapons are filed by shape, so of two with the same shape the one in the later slot
    // is shown.
    for (int slot = 0; slot < inventory->slotCount(); ++slot) {
        const Weapon* weapon = inventory->weaponIn(slot);
        auto model = weapon ? weaponModel(*weapon) : std::nullopt;
        if (!model) continue;
        if (slot == inventory->heldSlot) look.held = model;
        else look.carried[std::size_t(model->shape)] = model;
    }
    // Empties the carried place of the held weapon's shape, even when another slot filled it.
    if (look.held) look.carried[std::size_t(look.held->shape)].reset();
    return look;
}

FigureMotion characterMotion(const Character& character, double now) {
    FigureMotion motion;
    motion.time = now;
    if (character.alive()) {
        glm::vec3 velocity = character.velocity(), forward = character.forward();
        // Forward turned a quarter in the ground plane: facing -z gives +x. Walking towards -x at
        // 3 while facing -z therefore becomes {-3, 0}, sideways first and ahead second.
        glm::vec3 right{-forward.z, 0.0f, forward.x};
        motion.velocity = {velocity.x * right.x + velocity.z * right.z, velocity.x * forward.x + velocity.z * forward.z};
    }
    if (const Weapon* weapon = heldWeapon(character)) {
        // A magazine of 0 marks a blade, whose last shot plays as a swing rather than a kick.
        bool blade = weapon->def().magazine == 0;
        double shot = weapon->lastShotTime();
        auto since = within(now, shot, blade ? swingSeconds : kickSeconds);
        if (since && blade) motion.swing = std::max(*since, 1e-3f); // under way from its first moment
        else if (since) motion.kick = 1.0f - *since;
        motion.reload = weapon->reloadProgress(now);
    }
    if (auto* inventory = character.inventory()) motion.draw = inventory->drawProgress(now);
    if (auto* health = character.gameObject().getComponent<Health>()) {
        if (auto since = within(now, health->lastHitTime(), flinchSeconds)) motion.flinch = 1.0f - *since;
        // Clamped rather than passed through within, so the figure stays down: 0.25 s after death
        // gives 0.5, and from 0.5 s on it remains 1.
        if (health->dead) motion.fallen = float(std::clamp((now - health->deathTime()) / fallSeconds, 0.0, 1.0));
    }
    if (auto* input = character.gameObject().getComponent<ShooterInput>())
        motion.aimPitch = std::clamp(input->pitch, -40.0f, 40.0f);
    return motion;
}

} // namespace engine::character
