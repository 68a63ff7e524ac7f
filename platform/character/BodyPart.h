// A hit zone of a character: a child object whose capsule stands in the arena's collision world.
// A hit on it is multiplied by its damage multiplier and passed on to the character's health;
// the game's hit hook may replace that handling with its own steps built from the public operations.
#pragma once

#include "platform/character/Hit.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine::character {

class Arena;
class Health;

class BodyPart : public Behaviour {
public:
    float damageMultiplier = 1.0f; // the hit's damage is multiplied by this
    Ref<Health> overrideTarget;    // set by the author: the health hits go to; empty means search
    Ref<Health> rememberedTarget;  // found on first use
    float radius = 0.25f;          // of the capsule, world units
    float halfHeight = 0.25f;      // of the capsule's straight part, around the object's position

    // The health a hit goes to: the override target, else the remembered one, else the first Health on
    // this object or its parents (then remembered). Null when there is none.
    Health* resolveHealth();
    // The default hit handling: resolve the health, multiply the damage, pass the hit on.
    void handleHit(Hit& hit);
    // Passes a hit on to the resolved health as it is (nothing happens without a health).
    void passOn(const Hit& hit);

    void describe(Fields& fields) const override;

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    Ref<Arena> registeredIn_;
};

// Delivers a hit to a body part exactly as a weapon's shot does: through the game's hit hook when one
// is installed, otherwise the part's default handling.
void deliverHit(BodyPart& part, Hit hit);

} // namespace engine::character
