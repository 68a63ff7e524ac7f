// Placing the player at a random starting point.
#include "match/SpawnPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/WorldTransform.h"

#include <glm/mat4x4.hpp>

namespace match {

void placeAt(engine::GameObject& object, const glm::vec3& position) {
    glm::vec3 local = position;
    // The transform holds a position relative to the parent, so the world position goes through
    // the inverse of the parent's world matrix. Under an unrotated, unscaled parent at (10, 0, 0),
    // world (12, 0, 0) becomes local (2, 0, 0).
    if (object.parent())
        local = glm::vec3(glm::inverse(engine::worldMatrix(*object.parent())) * glm::vec4(position, 1));
    object.transform().localPosition = local;
}

void SpawnPlayer::start() {
    int i = engine().random().range(0, int(SpawnPoint.size()));
    // Emptiness is tested before i is used, so an empty list is never indexed.
    if (!Player || SpawnPoint.empty() || !SpawnPoint[std::size_t(i)]) {
        engine().reportError("SpawnPlayer: needs a Player and at least one SpawnPoint; the player stays put");
        return;
    }
    placeAt(*Player, engine::worldPosition(*SpawnPoint[std::size_t(i)]));
}

void SpawnPlayer::describe(engine::Fields& fields) const { fields.add("Player", Player).add("SpawnPoint", SpawnPoint); }

} // namespace match
