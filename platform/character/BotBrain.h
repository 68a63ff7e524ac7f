// A bot's brain: picks the nearest enemy (a living character of another side) that it can see, walks
// a navigation path to a firing position and fights there: it strafes in the open or holds a cover
// point, peeking out to fire and stepping back, and changes cover after a while or once flanked. It
// presses an enemy that is hurt and falls back to cover when hurt itself. An enemy out of its sight
// for huntSeconds is hunted down: the bot leaves its cover, walks to where the enemy is and fights it
// there in the open, from close by. It fires only in an attack turn of its target's (a few attackers at once, each
// for attackTurnSeconds, then resting turnRestSeconds) and never while an ally stands in the line of
// fire. Aim errors and every choice are drawn from the engine's seeded generator. It thinks every
// thinkSeconds and steers the motor every frame.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine::character {

class Character;
class Weapon;

class BotBrain : public Behaviour {
public:
    enum class State { Seek, Engage, Cover, Press, Suppress, Flank, Search, Hold };

    // Difficulty.
    float aimErrorDegrees = 6.0f; // largest extra angle of each shot, on top of the weapon's spread
    float reactionSeconds = 0.5f; // from first seeing an enemy to the first shot
    float viewRange = 40.0f;      // world units
    float firingRange = 18.0f;    // stops and fights when the enemy is this close and in sight
    float thinkSeconds = 0.25f;   // between two looks around
    float fireIntervalSeconds = 0.0f; // least time between two of its shots; its weapon's own when longer
    bool runs = true;             // runs to its firing position instead of walking

    // Tactics.
    float aggression = 0.5f;          // 0 cautious .. 1 bold: fights from cover less, presses more
    float coverHealthFraction = 0.4f; // below this share of its health it falls back to cover for good
    float coverSeconds = 3.0f;        // hides this long between two peeks
    float peekSeconds = 1.5f;         // out of cover this long, firing, before stepping back
    float coverMoveSeconds = 9.0f;    // moves to another cover point after holding one this long
    // A cover point nearer than this to the enemy is passed over: behind the enemy's own box the bot
    // would peek out at it from point blank.
    float coverClearance = 9.0f;
    float strafeSeconds = 1.2f;       // a strafe keeps its direction about this long
    float pressHealthFraction = 0.5f; // presses an enemy whose health is below this share
    bool strafes = true;              // sidesteps while it fights in the open
    float huntSeconds = 5.0f;         // an enemy out of sight this long is sought where it is
    float attackTurnSeconds = 3.0f;   // a turn of firing at the target
    float turnRestSeconds = 4.0f;     // after a turn, before the next may be taken
    // Fighting an enemy that went out of sight: the bot in an attack turn keeps firing at where it
    // was last seen for suppressSeconds (its shots meet the cover, the turn stays taken); one other
    // at a time (the enemy's flank turn) goes round it through the navigation mesh, flankDistance to
    // the side of where it was seen, while the rest hold where they stand. Once huntSeconds have
    // passed, the bot searches the spot where it was last seen.
    bool suppresses = true;
    float suppressSeconds = 2.5f;
    bool flanks = true;
    float flankDistance = 8.0f;

    State state() const { return state_; }
    Character* target() const { return target_.get(); }
    bool seesTarget() const { return seesTarget_; }
    long shotsHeld() const { return shotsHeld_; } // shots not fired because an ally stood in the way

    void describe(Fields& fields) const override;

protected:
    void start() override;
    void update() override;
    // Where a shot (or a swing) of this weapon at the enemy goes: the middle of its body.
    virtual glm::vec3 aimPointOn(Character& enemy, const Weapon& weapon) const;

private:
    void think(Character& self, double now);
    Character* pickTarget(Character& self, bool& visible);
    void takeCover(Character& self, Character& enemy, double now, bool elsewhere);
    void holdCover(Character& self, Character& enemy, double now);
    void headFor(Character& self, const glm::vec3& goal, double now, bool fresh = false);
    void followPath(Character& self);
    void strafe(Character& self, Character& enemy, double now);
    void fight(Character& self, Character& enemy, double now);
    bool allyInLineOfFire(Character& self, Character& enemy);
    bool inAttackTurn(Character& enemy, double now);
    void endAttackTurn(double now);
    bool heldTurnOn(const Character& enemy, double now) const;
    void suppress(Character& self, double now);
    void lostSight(Character& self, Character& enemy, double now);
    void hold(Character& self, double now);
    void seek(Character& self, Character& enemy, double now);

    Ref<Character> self_;
    State state_ = State::Seek;
    Ref<Character> target_;
    bool seesTarget_ = false;
    double nextThinkAt_ = 0.0;
    double seenSince_ = -1.0;
    double lastSeenAt_ = -1e9;
    glm::vec3 lastSeenSpot_{0.0f}; // where the enemy stood when last seen
    glm::vec3 lastSeenAim_{0.0f};  // and the middle of its body
    bool searched_ = false;        // the spot where it was last seen was reached without finding it
    bool flankChosen_ = false;     // a way round was chosen since it went out of sight
    bool flankFound_ = false;      // and the navigation mesh reaches it
    glm::vec3 flankSpot_{0.0f};
    bool hunting_ = false;      // seeking an enemy that hid; fights it in the open once found
    double closingUntil_ = -1.0; // walks up close to an enemy found by a hunt until then
    Ref<Character> turnTarget_; // whose attack turn this bot holds or held last
    double turnUntil_ = -1.0;
    double restUntil_ = -1.0;
    bool fallenBack_ = false;    // hurt: fights from cover until it dies
    bool fromCover_ = false;     // chose to fight this enemy from cover
    double decidedUntil_ = -1.0; // when the choice between cover and open is made again
    bool peeking_ = false;
    double phaseUntil_ = 0.0;
    double coverSince_ = 0.0;
    glm::vec3 coverSpot_{0.0f};
    glm::vec3 peekSpot_{0.0f};
    float strafeSign_ = 1.0f;
    double strafeUntil_ = 0.0;
    glm::vec3 lastPosition_{0.0f};
    long shotsHeld_ = 0;
    double shotHeldUntil_ = -1.0;
    double nextShotAt_ = -1.0;
    std::vector<glm::vec3> path_;
    std::size_t pathIndex_ = 0;
    glm::vec3 pathGoal_{0.0f};
    double pathAt_ = -1.0;
    glm::vec3 progressFrom_{0.0f}; // where it stood when it last made way along a path
    double progressSince_ = 0.0;
};

} // namespace engine::character
