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

// How far each point lies from the nearest enemy, and whether an enemy's eye sees a bot's eye there.
std::vector<SpawnBots::Choice> SpawnBots::weighPoints() {
    std::vector<Choice> choices(SpawnPoints.size(), {std::numeric_limits<float>::infinity(), true});
    auto* arena = engine::character::Arena::of(engine());
    if (!arena) return choices;
    for (engine::character::Character* enemy : arena->enemiesOf(SideN))
        for (std::size_t i = 0; i < SpawnPoints.size(); ++i) {
            if (!SpawnPoints[i]) continue;
            glm::vec3 at = engine::worldPosition(*SpawnPoints[i]);
            choices[i].enemyDistance = std::min(choices[i].enemyDistance, groundDistance(at, enemy->position()));
            glm::vec3 eye = at + glm::vec3(0.0f, enemy->eyeHeight, 0.0f);
            if (choices[i].hidden && arena->lineOfSight(enemy->eyePosition(), eye)) choices[i].hidden = false;
        }
    return choices;
}

int SpawnBots::choosePoint(float& enemyDistance) {
    std::vector<Choice> choices = weighPoints();
    int chosen = pickAmong(choices);
    enemyDistance = chosen < int(choices.size()) ? choices[std::size_t(chosen)].enemyDistance
                                                 : std::numeric_limits<float>::infinity();
    return chosen;
}

// The points far enough from the enemies (all points when none is): the first spawn draws one of
// them, so that a match may open with a bot in view; a replacement takes the farthest of them, of
// the hidden ones when there are any.
int SpawnBots::pickAmong(const std::vector<Choice>& choices) {
    auto far = [&](std::size_t i) { return choices[i].enemyDistance >= minEnemyDistance; };
    bool anyFar = false, anyFarHidden = false;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        anyFar = anyFar || far(i);
        anyFarHidden = anyFarHidden || (far(i) && choices[i].hidden);
    }
    std::vector<int> eligible;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if ((!anyFar || far(i)) && (!spawnedOnce_ || !anyFarHidden || choices[i].hidden)) eligible.push_back(int(i));
    if (eligible.empty()) return engine().random().range(0, int(SpawnPoints.size()));
    if (!spawnedOnce_) return eligible[std::size_t(engine().random().range(0, int(eligible.size())))];
    int farthest = eligible.front();
    for (int i : eligible)
        if (choices[std::size_t(i)].enemyDistance > choices[std::size_t(farthest)].enemyDistance) farthest = i;
    return farthest;
}

void SpawnBots::Spawn() {
    float enemyDistance = 0.0f;
    RandomN = choosePoint(enemyDistance);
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
    spawnedOnce_ = true;
    nearestEnemyAtSpawn_ = std::min(nearestEnemyAtSpawn_, enemyDistance);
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
