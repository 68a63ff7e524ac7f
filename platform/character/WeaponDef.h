// What a weapon is: its figures, as a plain struct with defaults. The game's content loader reads
// each weapon of items.toml into one, buildWeapon takes it and the Weapon on the hand object holds
// it, so a new figure is declared here once and read by name everywhere else.
#pragma once

#include <string>

namespace engine::character {

struct WeaponDef {
    std::string name = "Weapon"; // the hand object's name; the game's item code
    float damage = 10.0f;        // health points one hit takes, before the body part's multiplier
    float fireInterval = 0.3f;   // seconds between two shots (or swings)
    float range = 50.0f;         // metres a shot reaches
    float spread = 2.0f;         // degrees: the largest angle a shot leaves the aim line by
    int magazine = 12;           // rounds per load; 0 for a blade, which never reloads
    float reloadSeconds = 1.5f;  // game time a reload takes
    std::string sound{};         // the clip each shot plays; none when empty
    std::string hitSound{};      // the clip a hit on a body part plays besides the part's own (a blade's)
};

} // namespace engine::character
