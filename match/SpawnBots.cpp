// Creating bots at random spawn points.
#include "match/SpawnBots.h"

#include "match/MatchCharacter.h"
#include "match/SpawnPlayer.h"
#include "platform/character/Character.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/WorldTransform.h"

#include "platform/character/Arena.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <limits>

namespace match {

namespace {

// The yaw (degrees about the up axis, 0 along -z) of the way a spawn point faces: its own -z axis.
float facingYaw(const engine::GameObject& point) {
    glm::vec3 facing = -glm::vec3(engine::worldMatrix(point)[2]);
    return glm::degrees(std::atan2(-facing.x, -facing.z));
}

float groundDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

} // namespace

void SpawnBots::start() { Spawn(); }

// How far each point lies from the nearest enemy in the ground plane (infinite with no enemy about).
std::vector<float> SpawnBots::enemyDistances() const {
    std::vector<float> distances(SpawnPoints.size(), std::numeric_limits<float>::infinity());
    auto* arena = engine::character::Arena::of(engine());
    if (!arena) return distances;
    for (engine::character::Character* enemy : arena->enemiesOf(SideN))
        for (std::size_t i = 0; i < SpawnPoints.size(); ++i)
            if (SpawnPoints[i])
                distances[i] = std::min(distances[i], groundDistance(engine::worldPosition(*SpawnPoints[i]), enemy->position()));
    return distances;
}

// A uniform draw among the points far enough from the enemies, or among all when none is. Sight is
// not weighed: in an open arena often a single point is out of sight, and the draw would be no draw.
int SpawnBots::drawAmong(const std::vector<float>& distances) {
    std::vector<int> far;
    for (std::size_t i = 0; i < distances.size(); ++i)
        if (distances[i] >= minEnemyDistance) far.push_back(int(i));
    if (far.empty()) return engine().random().range(0, int(SpawnPoints.size()));
    return far[std::size_t(engine().random().range(0, int(far.size())))];
}

void SpawnBots::Spawn() {
    std::vector<float> distances = enemyDistances();
    RandomN = drawAmong(distances);
    engine::GameObject* point = SpawnPoints.empty() ? nullptr : SpawnPoints[std::size_t(RandomN)].get();
    if (!point) {
        engine().reportError("SpawnBots on \"" + gameObject().name() + "\": no spawn point " + std::to_string(RandomN));
        return;
    }
    engine::GameObject* copy = engine().instantiate(Bot);
    if (!copy) {
        engine().reportError("SpawnBots on \"" + gameObject().name() + "\": no bot template \"" + Bot + "\"");
        return;
    }
    placeAt(*copy, engine::worldPosition(*point));
    BotSpawned = copy;
    nearestEnemyAtSpawn_ = std::min(nearestEnemyAtSpawn_, distances[std::size_t(RandomN)]);
    if (auto* character = copy->getComponent<engine::character::Character>()) {
        character->setYaw(facingYaw(*point));
        character->side = SideN;
    }
    if (auto* fields = copy->getComponent<MatchCharacter>()) fields->SpawnPoint = this;
}

void SpawnBots::describe(engine::Fields& fields) const {
    fields.add("Bot", Bot)
        .add("BotSpawned", BotSpawned)
        .add("SpawnPoints", SpawnPoints)
        .add("RandomN", RandomN)
        .add("SideN", SideN);
}

} // namespace match
