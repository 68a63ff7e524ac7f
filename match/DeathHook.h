// The game's step in a character's death: a bot killed by the player pays the match and is
// replaced by its spawner; a bot killed otherwise is removed after 5 s; the player's death ends
// the match.
#pragma once

#include <string>

namespace engine::character {
class Health;
}

namespace match {

inline constexpr char playerName[] = "Player"; // a kill is the player's when the attacker has this name

void onCharacterDeath(engine::character::Health& health, const std::string& attacker);

} // namespace match
