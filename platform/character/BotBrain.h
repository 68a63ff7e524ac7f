// A bot's brain: picks the nearest enemy (a living character of another side) that it can see, walks
// a navigation path to a firing position, takes cover when hurt, and fires with an aim error drawn
// from the engine's seeded generator. It thinks every thinkSeconds and steers the motor every frame.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine::character {

class Character;

class BotBrain : public Behaviour {
public:
    enum class State { Seek, Engage, Cover };

    // Difficulty.
    float aimErrorDegrees = 6.0f;     // largest extra angle of each shot, on top of the weapon's spread
    float reactionSeconds = 0.5f;     // from first seeing an enemy to the first shot
    float viewRange = 40.0f;          // world units
    float firingRange = 18.0f;        // stops and fires when the enemy is this close and in sight
    float coverHealthFraction = 0.4f; // takes cover once when health falls below this share
    float coverSeconds = 3.0f;        // stays in cover this long
    float thinkSeconds = 0.25f;       // between two looks around
    bool runs = true;                 // runs to its firing position instead of walking

    State state() const { return state_; }
    Character* target() const { return target_.get(); }
    bool seesTarget() const { return seesTarget_; }

    void describe(Fields& fields) const override;

protected:
    void start() override;
    void update() override;

private:
    void think(Character& self, double now);
    Character* pickTarget(Character& self, bool& visible);
    void headFor(Character& self, const glm::vec3& goal, double now);
    void followPath(Character& self);
    void fight(Character& self, Character& enemy, double now);

    Ref<Character> self_;
    State state_ = State::Seek;
    Ref<Character> target_;
    bool seesTarget_ = false;
    double nextThinkAt_ = 0.0;
    double seenSince_ = -1.0;
    double coverUntil_ = 0.0;
    bool tookCover_ = false;
    std::vector<glm::vec3> path_;
    std::size_t pathIndex_ = 0;
    glm::vec3 pathGoal_{0.0f};
    double pathAt_ = -1.0;
};

} // namespace engine::character
