// A bot spawner: creates a bot from its template at one of its spawn points when it starts, and a
// replacement each time the player kills the bot it created, so that it keeps one bot in play.
// Every bot, the first and each replacement, appears at a point drawn uniformly and afresh each time
// among those at least minEnemyDistance from every enemy of its side (the player), in sight or not;
// when no point lies that far, among all of them.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <limits>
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

    static constexpr float minEnemyDistance = 15.0f; // metres in the ground plane

    void Spawn();

    // The least distance in the ground plane between a bot this spawner made and the nearest enemy
    // of its side when it appeared; infinite before the first spawn or with no enemy about.
    float nearestEnemyAtSpawn() const { return nearestEnemyAtSpawn_; }

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;

private:
    std::vector<float> enemyDistances() const;
    int drawAmong(const std::vector<float>& enemyDistances);

    float nearestEnemyAtSpawn_ = std::numeric_limits<float>::infinity();
};

} // namespace match
