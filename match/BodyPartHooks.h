// The game's steps in a body part of a character: its start prepares the floating texts, and each
// hit pops the damage number (capped at "500") before the hit goes on to the character's health.
#pragma once

#include <string>

namespace engine::character {
class BodyPart;
struct Hit;
} // namespace engine::character

namespace match {

inline constexpr float shownDamageCap = 500.0f;

void onBodyPartStart(engine::character::BodyPart& part);
void onBodyPartHit(engine::character::BodyPart& part, engine::character::Hit& hit);

// What a hit of this damage on a part with this multiplier shows, and the damage it passes on.
struct DamageShown {
    std::string text;
    float damage;
};
DamageShown damageShown(float damage, float multiplier, char decimalSeparator);

} // namespace match
