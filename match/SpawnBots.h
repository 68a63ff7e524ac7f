// A bot spawner: creates a bot from its template at one of its spawn points when it starts, and a
// replacement each time the player kills the bot it created, so that it keeps one bot in play.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace match {

class SpawnBots : public engine::Behaviour {
public:
    std::string Bot;                                          // name of the bot template that is copied
    engine::Ref<engine::GameObject> BotSpawned;               // the bot created last
    std::vector<engine::Ref<engine::GameObject>> SpawnPoints; // where a bot may appear (position and rotation)
    std::int32_t RandomN = 0;                                 // index of the spawn point drawn last
    std::int32_t SideN = 0;                                   // side of the created bots

    void Spawn();

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
};

} // namespace match
