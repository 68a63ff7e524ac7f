#include "platform/character/BotBrain.h"

#include "platform/character/Arena.h"
#include "platform/character/BodyPart.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine::character {

namespace {
glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
glm::vec3 sideways(glm::vec3 v) { return glm::normalize(glm::vec3(-v.z, 0.0f, v.x)); }
constexpr int sightChecksPerLook = 3;             // nearest enemies tested for a line of sight each look
constexpr float waypointReach = 0.35f;            // world units
constexpr float goalMovedFar = 2.0f;              // a path is found again once its goal moved this far
constexpr double pathSeconds = 1.0;               // and no sooner than this after the last one
constexpr float facingForShot = 0.85f;            // cosine of the largest angle a shot leaves the facing by
constexpr float peekSteps[] = {1.6f, 2.6f, 3.6f}; // how far a peek may step out sideways from the cover point
constexpr float pressCloseness = 0.35f;           // a press stops at this share of the firing range
constexpr double lineRecheckSeconds = 0.1;        // a shot held for an ally in the way waits this long to look again
constexpr float huntCloseness = 0.6f;// an enemy found by a hunt is fought from this share of the firing range
constexpr float stuckReach = 0.3f;         // a bot on its way that moved less than this
constexpr double stuckSeconds = 1.5;       // in this long is held where it stands
constexpr float stepAside = 1.2f;          // and steps this far aside first
constexpr float searchReach = 1.5f;   // a search has reached the spot where the enemy was last seen
} // namespace

void BotBrain::start() {
    self_ = gameObject().getComponent<Character>();
    // Looks are spread over time so that bots made in the same frame do not think in step.
    nextThinkAt_ = engine().time().time + double(engine().random().range(0.0f, thinkSeconds));
}

void BotBrain::update() {
    Character* self = self_.get();
    // Nothing acts while the game's time stands still (a paused match), not even a first shot.
    if (!self || !self->alive() || engine().time().deltaTime <= 0.0f) return;
    double now = engine().time().time;
    if (now + 1e-6 >= nextThinkAt_) {
        nextThinkAt_ = now + thinkSeconds;
        think(*self, now);
    }
    Character* enemy = target_.get();
    if (state_ == State::Engage && enemy) strafe(*self, *enemy, now);
    else followPath(*self);
    if (enemy && enemy->alive() && seesTarget_) fight(*self, *enemy, now);
    else if (enemy && enemy->alive() && state_ == State::Suppress) suppress(*self, now);
}

// One look around: choose the enemy, then decide between falling back, pressing, holding cover,
// fighting in the open and closing in.
void BotBrain::think(Character& self, double now) {
    bool visible = false;
    Character* enemy = pickTarget(self, visible);
    if (enemy != target_.get()) {
        seenSince_ = -1.0;
        decidedUntil_ = -1.0;
        lastSeenAt_ = -1e9;
    }
    target_ = enemy;
    seesTarget_ = visible;
    if (!visible) {
        seenSince_ = -1.0;
        // A turn is kept while the bot fires at where the enemy went out of sight; one that hides
        // between peeks from its cover lets it go.
        bool hides = state_ == State::Cover && (fromCover_ || fallenBack_);
        if (hides || !suppresses || now - lastSeenAt_ >= suppressSeconds) endAttackTurn(now);
    } else {
        if (seenSince_ < 0.0) seenSince_ = now;
        lastSeenAt_ = now;
        lastSeenSpot_ = enemy->position();
        lastSeenAim_ = enemy->aimPoint();
        searched_ = false;
        flankChosen_ = false;
        enemy->flankTurns.release(this);
    }
    if (!enemy) {
        state_ = State::Seek;
        path_.clear();
        self.stop();
        return;
    }
    Health* health = self.health();
    Health* enemyHealth = enemy->health();
    float distance = glm::length(flat(enemy->position() - self.position()));
    bool enemyHurt = enemyHealth && enemyHealth->fraction() < pressHealthFraction;
    if (!fallenBack_ && health && health->fraction() < coverHealthFraction) {
        fallenBack_ = true;
        takeCover(self, *enemy, now, false);
        return;
    }
    // An enemy that hides is hunted, even from the cover this bot fell back to: first at the spot
    // where it was last seen, then where it is (a search that cannot get there gives up in time).
    if (!visible && now - lastSeenAt_ >= huntSeconds) {
        hunting_ = true;
        enemy->flankTurns.release(this);
        bool seenOnce = lastSeenAt_ > -1e8;
        if (seenOnce && !searched_ &&
            (glm::length(flat(lastSeenSpot_ - self.position())) < searchReach || now - lastSeenAt_ >= 2.0 * huntSeconds))
            searched_ = true;
        if (seenOnce && !searched_) {
            state_ = State::Search;
            return headFor(self, lastSeenSpot_, now);
        }
        return seek(self, *enemy, now);
    }
    // Found by a hunt, the enemy is fought where it stands, not from a cover it was hiding from, and
    // closely: the bot walks up to a share of its firing range first.
    if (hunting_ && visible) {
        hunting_ = false;
        fromCover_ = false;
        decidedUntil_ = now + coverMoveSeconds;
        closingUntil_ = decidedUntil_;
    }
    if (now < closingUntil_ && visible && distance > firingRange * huntCloseness) {
        state_ = State::Press;
        headFor(self, enemy->position(), now);
        return;
    }
    // A hurt enemy draws a bold bot out, even from the cover it fell back to.
    if (enemyHurt && visible && (!fallenBack_ || aggression >= 0.5f)) {
        state_ = State::Press;
        if (distance > firingRange * pressCloseness) headFor(self, enemy->position(), now);
        else {
            path_.clear();
            state_ = State::Engage;
        }
        return;
    }
    if (now >= decidedUntil_ && visible && distance <= firingRange) {
        decidedUntil_ = now + coverMoveSeconds;
        fromCover_ = fallenBack_ || engine().random().range(0.0f, 1.0f) >= aggression;
        if (fromCover_) {
            takeCover(self, *enemy, now, false);
            return;
        }
    }
    if (state_ == State::Cover && (fromCover_ || fallenBack_)) return holdCover(self, *enemy, now);
    if (!visible && lastSeenAt_ > -1e8) return lostSight(self, *enemy, now);
    if (visible && distance <= firingRange) {
        if (state_ != State::Engage) path_.clear();
        state_ = State::Engage;
        return;
    }
    seek(self, *enemy, now);
}

// An enemy seen a moment ago went out of sight: the bot in its attack turn fires on at where it was
// seen; the one that takes the enemy's flank turn goes round it, to a spot beside where it was seen
// that the navigation mesh reaches, and the others hold.
void BotBrain::lostSight(Character& self, Character& enemy, double now) {
    if (suppresses && now - lastSeenAt_ < suppressSeconds && heldTurnOn(enemy, now)) {
        if (state_ != State::Suppress) path_.clear();
        state_ = State::Suppress;
        return;
    }
    if (flanks && !flankChosen_) {
        // One bot at a time goes round; the others hold where they are, watching where it went.
        if (!enemy.flankTurns.take(this, now, huntSeconds)) return hold(self, now);
        flankChosen_ = true;
        flankFound_ = false;
        glm::vec3 toward = flat(lastSeenSpot_ - self.position());
        Arena* arena = self.arena();
        if (arena && glm::length(toward) > 1e-3f) {
            glm::vec3 side = sideways(toward);
            float first = engine().random().range(0.0f, 1.0f) < 0.5f ? 1.0f : -1.0f;
            std::vector<glm::vec3> way;
            for (float sign : {first, -first}) {
                glm::vec3 spot = lastSeenSpot_ + side * (sign * flankDistance);
                if (arena->findPath(self.position(), spot, way) && glm::length(flat(way.back() - spot)) < 1.0f) {
                    flankSpot_ = spot;
                    flankFound_ = true;
                    break;
                }
            }
        }
    }
    if (flanks && flankFound_) {
        state_ = State::Flank;
        return headFor(self, flankSpot_, now);
    }
    enemy.flankTurns.release(this);
    seek(self, enemy, now);
}

// Stands where it is, facing where the enemy was last seen.
void BotBrain::hold(Character& self, double) {
    if (state_ != State::Hold) path_.clear();
    state_ = State::Hold;
    self.turnTowards(flat(lastSeenSpot_ - self.position()));
}

// Walks towards an enemy out of its sight, along the navigation mesh.
void BotBrain::seek(Character& self, Character& enemy, double now) {
    state_ = State::Seek;
    headFor(self, enemy.position(), now);
}

// The nearest living enemy in sight; when none of the nearest few is in sight, the nearest one.
Character* BotBrain::pickTarget(Character& self, bool& visible) {
    visible = false;
    Arena* arena = self.arena();
    if (!arena) return nullptr;
    // The nearest few, nearest first and in the roll's order among equals, kept as they come: a
    // crowd of a thousand costs one pass, not a sort.
    std::pair<float, Character*> nearest[sightChecksPerLook];
    int kept = 0;
    const glm::vec3 at = self.position();
    for (Character* other : arena->enemiesOf(self.side)) {
        const float distance = glm::length(other->position() - at);
        int place = kept;
        while (place > 0 && distance < nearest[place - 1].first) --place;
        if (place >= sightChecksPerLook) continue;
        for (int k = std::min(kept, sightChecksPerLook - 1); k > place; --k) nearest[k] = nearest[k - 1];
        nearest[place] = {distance, other};
        kept = std::min(kept + 1, sightChecksPerLook);
    }
    if (kept == 0) return nullptr;
    for (int k = 0; k < kept; ++k) {
        auto [distance, other] = nearest[k];
        if (distance > viewRange) break;
        if (arena->lineOfSight(self.eyePosition(), other->aimPoint())) {
            visible = true;
            return other;
        }
    }
    return nearest[0].second;
}

// Runs to the far side of the nearest cover box from the enemy (another one than the cover point
// held now when `elsewhere`, and none within coverClearance of the enemy), where it hides first.
void BotBrain::takeCover(Character& self, Character& enemy, double now, bool elsewhere) {
    Arena* arena = self.arena();
    glm::vec3 spot = self.position();
    if (arena)
        spot = arena->coverPointFrom(enemy.position(), self.position(), self.radius, elsewhere ? &coverSpot_ : nullptr,
                                     coverClearance);
    state_ = State::Cover;
    coverSpot_ = spot;
    coverSince_ = now;
    peeking_ = false;
    phaseUntil_ = now + coverSeconds;
    headFor(self, spot, now, true);
}

// Hides and peeks in turns; a cover point held too long, or one the enemy sees round, is left
// for another.
void BotBrain::holdCover(Character& self, Character& enemy, double now) {
    bool arrived = glm::length(flat(coverSpot_ - self.position())) < 0.6f;
    bool flanked = !peeking_ && arrived && seesTarget_;
    if (now - coverSince_ >= coverMoveSeconds || flanked) return takeCover(self, enemy, now, true);
    if (now < phaseUntil_) return;
    peeking_ = !peeking_;
    phaseUntil_ = now + (peeking_ ? peekSeconds : coverSeconds);
    if (!peeking_) return headFor(self, coverSpot_, now, true);
    // Steps out sideways, a side drawn first, no farther than it takes to see the enemy past the box.
    glm::vec3 toEnemy = flat(enemy.position() - coverSpot_);
    if (glm::length(toEnemy) < 1e-3f) return;
    glm::vec3 side = sideways(toEnemy);
    float first = engine().random().range(0.0f, 1.0f) < 0.5f ? 1.0f : -1.0f;
    glm::vec3 eye{0.0f, self.eyeHeight, 0.0f};
    Arena* arena = self.arena();
    peekSpot_ = coverSpot_ + side * (first * peekSteps[1]);
    for (float step : peekSteps)
        for (float sign : {first, -first}) {
            glm::vec3 spot = coverSpot_ + side * (sign * step);
            if (arena && arena->lineOfSight(spot + eye, enemy.aimPoint())) {
                peekSpot_ = spot;
                return headFor(self, peekSpot_, now, true);
            }
        }
    headFor(self, peekSpot_, now, true);
}

void BotBrain::headFor(Character& self, const glm::vec3& goal, double now, bool fresh) {
    bool onTheWay = pathIndex_ < path_.size();
    if (!fresh && onTheWay && glm::length(flat(goal - pathGoal_)) < goalMovedFar) return;
    if (!fresh && onTheWay && now - pathAt_ < pathSeconds) return;
    pathGoal_ = goal;
    pathAt_ = now;
    Arena* arena = self.arena();
    if (!arena || !arena->findPath(self.position(), goal, path_)) path_ = {self.position(), goal};
    pathIndex_ = 1; // the first corner is where the bot stands
}

void BotBrain::followPath(Character& self) {
    while (pathIndex_ < path_.size() && glm::length(flat(path_[pathIndex_] - self.position())) < waypointReach)
        ++pathIndex_;
    if (pathIndex_ >= path_.size()) {
        if (self.moving()) self.stop();
        return;
    }
    glm::vec3 toward = flat(path_[pathIndex_] - self.position());
    // Held at a corner (by an ally on the same way, or a box's edge), it steps aside first.
    double now = engine().time().time;
    if (glm::length(flat(self.position() - progressFrom_)) > stuckReach) {
        progressFrom_ = self.position();
        progressSince_ = now;
    } else if (now - progressSince_ > stuckSeconds && glm::length(toward) > 1e-3f) {
        float sign = engine().random().range(0.0f, 1.0f) < 0.5f ? 1.0f : -1.0f;
        path_.insert(path_.begin() + std::ptrdiff_t(pathIndex_), self.position() + sideways(toward) * (sign * stepAside));
        progressSince_ = now;
        toward = flat(path_[pathIndex_] - self.position());
    }
    self.move(toward, runs && state_ != State::Cover);
    if (!seesTarget_) self.turnTowards(toward);
}

// Sidesteps across the enemy's line, turning back after a while or when a wall stops it, and
// keeps within the firing range.
void BotBrain::strafe(Character& self, Character& enemy, double now) {
    if (!strafes) {
        if (self.moving()) self.stop();
        return;
    }
    glm::vec3 toEnemy = flat(enemy.position() - self.position());
    float distance = glm::length(toEnemy);
    if (distance < 1e-3f) return;
    bool stuck = glm::length(flat(self.position() - lastPosition_)) < 1e-4f && self.moving();
    lastPosition_ = self.position();
    if (now >= strafeUntil_ || stuck) {
        strafeSign_ = engine().random().range(0.0f, 1.0f) < 0.5f ? -strafeSign_ : strafeSign_;
        if (stuck) strafeSign_ = -strafeSign_;
        strafeUntil_ = now + double(strafeSeconds * engine().random().range(0.5f, 1.5f));
    }
    glm::vec3 direction = sideways(toEnemy) * strafeSign_;
    if (distance > firingRange * 0.9f) direction += toEnemy / distance * 0.7f;
    else if (distance < firingRange * 0.3f) direction -= toEnemy / distance * 0.7f;
    self.move(direction, false);
}

// Faces the enemy and fires once the reaction time has passed, with the brain's aim error, unless
// an ally stands between.
void BotBrain::fight(Character& self, Character& enemy, double now) {
    glm::vec3 toward = flat(enemy.aimPoint() - self.position());
    self.turnTowards(toward);
    if (seenSince_ < 0.0 || now - seenSince_ + 1e-6 < reactionSeconds) return;
    // What needs no weapon is asked first: a bot still turning to its enemy looks for none.
    float distance = glm::length(toward);
    if (distance < 1e-4f || glm::dot(self.forward(), toward / distance) < facingForShot) return;
    if (now < shotHeldUntil_ || now + 1e-6 < nextShotAt_) return;
    Inventory* inventory = self.inventory();
    Weapon* weapon = inventory ? inventory->currentWeapon() : nullptr;
    if (!weapon || !weapon->ready(now) || distance > weapon->def().range) return;
    if (!inAttackTurn(enemy, now)) return;
    if (allyInLineOfFire(self, enemy)) {
        ++shotsHeld_;
        strafeUntil_ = now; // a step aside clears the line
        shotHeldUntil_ = now + lineRecheckSeconds;
        return;
    }
    if (weapon->fire(self, aimPointOn(enemy, *weapon), aimErrorDegrees).fired)
        nextShotAt_ = now + double(fireIntervalSeconds);
}

// Fires at where the enemy was last seen, at the pace it fights at and only in the turn it holds.
void BotBrain::suppress(Character& self, double now) {
    glm::vec3 toward = flat(lastSeenAim_ - self.position());
    self.turnTowards(toward);
    float distance = glm::length(toward);
    if (distance < 1e-4f || glm::dot(self.forward(), toward / distance) < facingForShot) return;
    if (now < shotHeldUntil_ || now + 1e-6 < nextShotAt_) return;
    Character* enemy = target_.get();
    Inventory* inventory = self.inventory();
    Weapon* weapon = inventory ? inventory->currentWeapon() : nullptr;
    if (!enemy || !weapon || weapon->blade() || !weapon->ready(now) || distance > weapon->def().range) return;
    if (!heldTurnOn(*enemy, now)) return;
    if (weapon->fire(self, lastSeenAim_, aimErrorDegrees).fired) nextShotAt_ = now + double(fireIntervalSeconds);
}

glm::vec3 BotBrain::aimPointOn(Character& enemy, const Weapon&) const { return enemy.aimPoint(); }

// Holds a turn of the enemy's attack turns, or takes one once rested from the last.
bool BotBrain::inAttackTurn(Character& enemy, double now) {
    if (turnTarget_.get() == &enemy && now < turnUntil_) return true;
    if (now < restUntil_ && turnTarget_.get() == &enemy) return false;
    if (!enemy.attackTurns.take(this, now, attackTurnSeconds)) return false;
    turnTarget_ = enemy;
    turnUntil_ = now + attackTurnSeconds;
    restUntil_ = turnUntil_ + turnRestSeconds;
    return true;
}

bool BotBrain::heldTurnOn(const Character& enemy, double now) const {
    return turnTarget_.get() == &enemy && now < turnUntil_;
}

// Lets a running turn go (the target went out of sight), resting from now.
void BotBrain::endAttackTurn(double now) {
    Character* holder = turnTarget_.get();
    if (!holder || now >= turnUntil_) return;
    holder->attackTurns.release(this);
    turnUntil_ = now;
    restUntil_ = now + turnRestSeconds;
}

// A ray along the aim line: true when the first character it meets is on this bot's side. The ray
// is cast only when an ally stands near the line at all.
bool BotBrain::allyInLineOfFire(Character& self, Character& enemy) {
    Arena* arena = self.arena();
    if (!arena) return false;
    const auto& beside = arena->charactersAlong(self.position(), enemy.position(), 0.5f);
    if (std::none_of(beside.begin(), beside.end(),
                     [&](Character* other) { return other != &self && other != &enemy && other->side == self.side; }))
        return false;
    RayHit hit = arena->raycast(self.eyePosition(), enemy.aimPoint(), &self);
    if (!hit.part) return false;
    Character* owner = hit.part->gameObject().getComponentInParent<Character>();
    return owner && owner != &enemy && owner->side == self.side;
}

void BotBrain::describe(Fields& fields) const {
    const char* states[] = {"seek", "engage", "cover", "press", "suppress", "flank", "search", "hold"};
    fields.add("state", states[int(state_)])
        .add("target", target_)
        .add("seesTarget", seesTarget_)
        .add("aimErrorDegrees", aimErrorDegrees)
        .add("reactionSeconds", reactionSeconds)
        .add("fireIntervalSeconds", fireIntervalSeconds)
        .add("viewRange", viewRange)
        .add("firingRange", firingRange)
        .add("aggression", aggression)
        .add("coverHealthFraction", coverHealthFraction)
        .add("shotsHeld", shotsHeld_);
}

} // namespace engine::character
