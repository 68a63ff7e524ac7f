/*
 * Ticks on game time and sends one Hit to the Health of each living arena character whose position
 * lies in the box. applyHit takes the points and may run the death operation while the loop is
 * still going.
 */
#include "platform/character/DamageZone.h"

#include "platform/character/Arena.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/WorldTransform.h"

#include <cmath>

namespace engine::character {

void DamageZone::fixedUpdate() {
    double now = engine().time().time;
    // The tolerance lets a tick pass when summed steps land a hair early, as 0.4999999 against
    // 0.5.
    if (now + 1e-6 < nextTickAt_) return;
    nextTickAt_ = now + tickSeconds;
    Arena* arena = Arena::of(engine());
    if (!arena) return;
    glm::vec3 center = worldPosition(gameObject());
    // A copy: a death in this tick takes the character off the arena's roll.
    std::vector<Ref<Character>> standing = arena->characters();
    for (auto& each : standing) {
        Character* character = each.get();
        if (!character || !character->alive()) continue;
        glm::vec3 offset = character->position() - center;
        // Just the character's position counts, edges included: with half extents of 1, an offset
        // of 1.0 is hit and 1.1 is not.
        if (std::abs(offset.x) > halfExtents.x || std::abs(offset.y) > halfExtents.y ||
            std::abs(offset.z) > halfExtents.z)
            continue;
        if (Health* health = character->health()) health->applyHit(Hit{damagePerTick, "", character->position(), {}});
    }
}

void DamageZone::describe(Fields& fields) const {
    fields.add("halfExtents", halfExtents).add("damagePerTick", damagePerTick).add("tickSeconds", tickSeconds);
}

} // namespace engine::character
