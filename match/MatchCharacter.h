// The game's fields on a character of the character package, player and bots alike: the spawner
// that made a bot, the match controller found by the death hook, and whether the character is a
// bot. Carries the routine Destruir that removes a bot killed by anything but the player.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace match {

class RoomController;
class SpawnBots;

class MatchCharacter : public engine::Behaviour {
public:
    static constexpr double corpseSeconds = 5.0; // game time a bot's body stays after a kill not by the player

    MatchCharacter();

    engine::Ref<SpawnBots> SpawnPoint;         // the spawner that created this bot
    engine::Ref<RoomController> RoomControler; // stored by the death hook
    bool AI_Inteligent = false;                // set on bots, unset on the player's character

    // Waits 5 s of scaled game time, then destroys the character's whole object.
    engine::Routine Destruir();

    void describe(engine::Fields& fields) const override;
};

} // namespace match
