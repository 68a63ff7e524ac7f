/*
 * Takes hits off a character's points and runs its death once. A hit that empties the points goes
 * from applyHit into die, which calls the game's hook and then the listeners; dead and dying_
 * together turn away later hits and repeated deaths.
 */
#include "platform/character/Health.h"

#include "platform/character/CharacterHooks.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

#include <algorithm>
#include <exception>

namespace engine::character {

void Health::awake() {
    if (health <= 0.0f || health > maxHealth) health = maxHealth;
}

void Health::applyHit(const Hit& hit) {
    if (dead || dying_ || hit.damage <= 0.0f) return;
    lastAttacker = hit.attacker;
    lastAttackerObject = hit.attackerObject;
    lastHitTime_ = engine().time().time;
    // Counted before health drops, and only up to what was left: a hit of 50 on 30 points adds 30.
    damageTaken += std::min(health, hit.damage);
    health = std::max(0.0f, health - hit.damage);
    if (health <= 0.0f) die(hit.attacker);
}

void Health::die(const std::string& attacker) {
    if (dead || dying_) return;
    dying_ = true; // a hook or listener that hits this character again must not kill it twice
    deathTime_ = engine().time().time;
    health = 0.0f;
    if (auto& hook = characterHooks().death) {
        try {
            hook(*this, attacker);
        } catch (const std::exception& failure) {
            engine().reportError(std::string("the death hook failed on \"") + gameObject().name() +
                                 "\": " + failure.what());
        }
    }
    // Set after the hook even if it threw, so the listeners still run and find the character dead.
    dead = true;
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](*this, attacker);
}

void Health::addDeathListener(DeathListener listener) { listeners_.push_back(std::move(listener)); }

void Health::describe(Fields& fields) const {
    fields.add("health", health, 0.0f, maxHealth)
        .add("maxHealth", maxHealth, 1.0f, mostHealth)
        .add("dead", dead).add("lastAttacker", lastAttacker)
        .add("damageTaken", damageTaken);
}

} // namespace engine::character
