// Creating bots at random spawn points.
#include "match/SpawnBots.h"

#include "match/MatchCharacter.h"
#include "match/SpawnPlayer.h"
#include "platform/character/Character.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/WorldTransform.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace match {

namespace {

// The yaw (degrees about the up axis, 0 along -z) of the way a spawn point faces: its own -z axis.
float facingYaw(const engine::GameObject& point) {
    glm::vec3 facing = -glm::vec3(engine::worldMatrix(point)[2]);
    return glm::degrees(std::atan2(-facing.x, -facing.z));
}

} // namespace

void SpawnBots::start() { Spawn(); }

void SpawnBots::Spawn() {
    RandomN = engine().random().range(0, int(SpawnPoints.size()));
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
