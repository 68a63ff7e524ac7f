// A character's health: hits lower it, and at zero the death operation runs once: the game's death
// hook, then every listener. A dead character stops acting.
#pragma once

#include "platform/character/Hit.h"
#include "platform/core/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::character {

class Health : public Behaviour {
public:
    using DeathListener = std::function<void(Health&, const std::string& attacker)>;
    static constexpr float mostHealth = 1e6f; // the most points a tester may set, as content allows

    float health = 100.0f;    // current points; the death operation runs when a hit brings it to 0
    float maxHealth = 100.0f; // points at wake
    bool dead = false;        // set by the death operation (or by the game's death hook)
    std::string lastAttacker; // name carried by the last hit that took points
    Ref<GameObject> lastAttackerObject; // the object of the last hit's attacker, when the hit knew it
    float damageTaken = 0.0f; // points hits took, all told

    // Takes the hit's damage (negative damage heals nothing) and runs die() when health reaches 0.
    void applyHit(const Hit& hit);
    // The death operation: the installed death hook, then the listeners, in the order they were added.
    // A character already dead (or dying) is left alone.
    void die(const std::string& attacker);
    void addDeathListener(DeathListener listener);

    float fraction() const { return maxHealth > 0.0f ? health / maxHealth : 0.0f; }
    double deathTime() const { return deathTime_; } // game time of the death operation, for a view's fall
    double lastHitTime() const { return lastHitTime_; } // game time of the last hit that took points; -1 before any
    void describe(Fields& fields) const override;

protected:
    void awake() override;

private:
    bool dying_ = false;
    double deathTime_ = 0.0;
    double lastHitTime_ = -1.0;
    std::vector<DeathListener> listeners_;
};

} // namespace engine::character
